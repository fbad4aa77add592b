#!/usr/bin/env python3
"""Counts the tones in a recording: mono 16-bit samples at 48 kHz, a WAV file or raw.
A tone is a run of loud milliseconds; 50 ms of quiet part two tones. Prints the
tones' count and the length of the longest, in milliseconds.
   count_tones.py RECORDING"""
import array
import sys

RATE_PER_MS = 48
LOUD = 2000  # the tones' square wave reaches about 9800

data = open(sys.argv[1], "rb").read()
if data[:4] == b"RIFF":
    at = data.find(b"data") + 8
    data = data[at:]
samples = array.array("h", data[: len(data) // 2 * 2])

tones, quiet, current, longest = 0, 1000, 0, 0
for start in range(0, len(samples) - RATE_PER_MS + 1, RATE_PER_MS):
    block = samples[start : start + RATE_PER_MS]
    if max(block) > LOUD or -min(block) > LOUD:
        if quiet >= 50:
            tones += 1
            current = 0
        current += quiet if quiet < 50 else 0
        current += 1
        longest = max(longest, current)
        quiet = 0
    else:
        quiet += 1
print(tones, longest)
