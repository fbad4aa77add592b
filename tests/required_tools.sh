# Sourced by the test scripts: require_tools TOOL...
# A tool the machine lacks skips the test (status 77, CTest's SKIP_RETURN_CODE)
# outside CI; under CI=true, where scripts/setup.sh has installed every tool, the
# test fails.
require_tools() {
  local tool missing=()
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  [ "${#missing[@]}" -eq 0 ] && return 0
  if [ "${CI:-}" = true ]; then
    echo "FAIL: this machine lacks ${missing[*]}, which scripts/setup.sh installs"
    exit 1
  fi
  echo "SKIP: this machine lacks ${missing[*]} (bash scripts/setup.sh installs it)"
  exit 77
}
