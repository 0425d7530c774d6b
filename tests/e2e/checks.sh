# Counting checks for the test scripts that need no display: source it, call
# check DESCRIPTION COMMAND... for each; $passed and $failed count them.
passed=0
failed=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok: $what"
  else
    failed=$((failed + 1))
    echo "FAILED: $what"
  fi
}
