#!/usr/bin/env python3
"""Servers that fail a program's start in the ways real ones do, for as long as this
runs. Writes "ready" to READY_FILE once every one listens.
   fake_servers.py READY_FILE SERVER...
 silent-unix:PATH           takes connections and never answers
 silent-tcp:HOST:PORT       the same over TCP
 refusing-x:PATH            an X server refusing every client its authorization
 stalled-hello:PATH         a D-Bus bus that authenticates and never answers Hello
 late-relay:PATH:TARGET:MS  relays to the Unix socket TARGET, every answer held
                            back MS milliseconds"""
import socket
import struct
import sys
import threading
import time

REFUSAL = b"Authorization required, but no authorization protocol specified\n"


def refuse_x(client):
    client.recv(4096)
    reason = REFUSAL + b"\0" * (-len(REFUSAL) % 4)
    # Failed, the reason's length, protocol 11.0, the rest's length in 4-byte units.
    client.sendall(struct.pack("<BBHHH", 0, len(REFUSAL), 11, 0, len(reason) // 4) + reason)
    time.sleep(1)
    client.close()


def stall_hello(client):
    # SASL: any AUTH is taken, descriptors are agreed to; after BEGIN, silence.
    data = b""
    while True:
        chunk = client.recv(4096)
        if not chunk:
            return
        data += chunk
        while b"\r\n" in data:
            line, data = data.split(b"\r\n", 1)
            line = line.lstrip(b"\0")
            if line.startswith(b"AUTH"):
                client.sendall(b"OK 0123456789abcdef0123456789abcdef\r\n")
            elif line.startswith(b"NEGOTIATE_UNIX_FD"):
                client.sendall(b"AGREE_UNIX_FD\r\n")
            elif line.startswith(b"BEGIN"):
                time.sleep(3600)


def relay_late(client, target, delay):
    upstream = socket.socket(socket.AF_UNIX)
    upstream.connect(target)

    def pump(source, sink, hold):
        while True:
            try:
                chunk = source.recv(65536)
            except OSError:
                break
            if not chunk:
                break
            if hold:
                time.sleep(delay)
            try:
                sink.sendall(chunk)
            except OSError:
                break
        for end in (source, sink):
            try:
                end.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    threading.Thread(target=pump, args=(client, upstream, False), daemon=True).start()
    pump(upstream, client, True)


def serve(listener, handler):
    while True:
        client, _ = listener.accept()
        threading.Thread(target=handler, args=(client,), daemon=True).start()


def main():
    ready_file, servers = sys.argv[1], sys.argv[2:]
    held = []
    for server in servers:
        kind, _, rest = server.partition(":")
        if kind == "silent-tcp":
            host, port = rest.rsplit(":", 1)
            family = socket.AF_INET6 if ":" in host else socket.AF_INET
            listener = socket.socket(family)
            listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            listener.bind((host, int(port)))
        else:
            path = rest.split(":")[0]
            listener = socket.socket(socket.AF_UNIX)
            listener.bind(path)
        listener.listen(16)
        held.append(listener)
        if kind == "refusing-x":
            handler = refuse_x
        elif kind == "stalled-hello":
            handler = stall_hello
        elif kind == "late-relay":
            _, target, delay = rest.split(":")
            handler = lambda client, t=target, d=int(delay) / 1000: relay_late(client, t, d)
        else:
            continue  # silent: the backlog takes the connections
        threading.Thread(target=serve, args=(listener, handler), daemon=True).start()
    with open(ready_file, "w") as ready:
        ready.write("ready\n")
    time.sleep(3600)


main()
