# Sourced by the scripts that start the real program under a limit, after
# scripts/x_session.sh; they set $program (its process) and $log (its output) and
# define fail MESSAGE.

found() { [ -n "$(window_of "$1")" ]; }

# Whether the program runs. Not kill -0: started through sudo, it is root's.
running() { [ -d "/proc/$program" ] && ! grep -q '^State:.*Z' "/proc/$program/status" 2>/dev/null; }

# Waits, within $within_tries, for the program's main window or its end. True with the
# window up; false where it ended with status 1 and its own reason, which must match
# REASON, or where the dynamic loader could not load it; anything else fails the script.
#   window_or_reason LABEL REASON
window_or_reason() {
  local label="$1" reason="$2" status=0
  within eval 'found "Kolovrat 5" || ! running' || fail "$label: neither a window nor an end"
  found "Kolovrat 5" && return 0
  wait "$program" || status=$?
  program=""
  # Or the dynamic loader's, before the program's first line runs.
  { [ "$status" -eq 1 ] && grep -q "Project1: $reason" "$log"; } ||
    { [ "$status" -eq 127 ] && grep -q "error while loading shared libraries" "$log"; } ||
    fail "$label: no window and no reason (status $status)"
  echo "$label: ended, saying why"
  return 1
}
