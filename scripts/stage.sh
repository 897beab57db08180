# Sourced by run.sh, test.sh, bench.sh and scripts/setup: `stage COMMAND [ARG...]` runs a command
# so that the first Ctrl-C ends it and the script at once, at any moment.
#
# Why not just run the command: a shell that waits for a command takes the SIGINT itself and acts
# on it only once the command has ended, and a SIGINT that comes in the instant between the
# shell's fork and the command's exec is taken by the shell's handler in the child and lost, so the
# command (a whole build, say) runs to its end. (bash is worse: while it waits it goes on if the
# command exits normally, and 5.2 can spin forever on a SIGINT at the wrong instant; hence plain
# sh, which is dash on Debian.)
#
# So the command runs in the background with SIGINT back at its default, and the script waits
# with `wait`, which a trapped SIGINT interrupts at once. The trap sends SIGINT on to the command
# until it is gone (once is not enough if it came in that instant before its exec), then ends the
# script by the same signal, so that a caller waiting for the script stops too.
# The command's stdin is /dev/null, as for any background command.

stage_interrupted() {
  trap '' INT
  # $! is the last command started in the background: a stage still running unless it is the one
  # that ended last (or none has started yet).
  stage_pid=${!-}
  if [ -n "$stage_pid" ] && [ "$stage_pid" != "${stage_ended-}" ]; then
    # Once gone and reaped (a foreground sleep reaps it), kill finds no such process.
    while kill -INT "$stage_pid" 2>/dev/null; do sleep 0.05; done
  fi
  trap - INT
  kill -INT $$
  # In a subshell (a stage in a pipeline), $$ is the script, which has its own SIGINT: this
  # subshell ends here.
  exit 130
}

stage() {
  # A subshell starts with no traps, so each stage sets it.
  trap stage_interrupted INT
  env --default-signal=INT "$@" &
  if wait $!; then stage_status=0; else stage_status=$?; fi
  stage_ended=$!
  return "$stage_status"
}
