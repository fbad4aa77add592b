# What the test scripts run as SCRIPT SOURCE_DIR BUILD_DIR [ARGS] begin with: the two
# folders as $source_dir and $build, the X session's helpers, require_tools, and the
# helpers for starting the real program.
#   source "$(dirname "$0")/script_preamble.sh" "$@"
source_dir="$1"
build="$2"
source "$source_dir/scripts/x_session.sh"
source "$source_dir/tests/required_tools.sh"
source "$source_dir/tests/program_start.sh"
