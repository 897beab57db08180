# What run.sh, test.sh, bench.sh and scripts/setup share; each sources this first.
#
# The first Ctrl-C ends the script. Without a trap, bash that gets SIGINT while it waits for a
# command goes on when that command exits normally (taking it to have handled the signal), so a
# command that had just ended when the signal came loses the Ctrl-C. The trap acts on bash's own
# SIGINT once the command is over and ends bash by the same signal, so that its caller stops too.
# A SIGINT that comes while bash waits for a command substitution is dropped even with the trap,
# so these scripts take no command's output that way: builtins and files only.
trap 'trap - INT; kill -INT $$' INT

# Sets processor_count to the number of processors this process may run on, as nproc counts them.
count_processors() {
  local line list='' part
  processor_count=0
  while IFS= read -r line; do
    case $line in Cpus_allowed_list:*) list=${line#*:} ;; esac
  done </proc/self/status
  list=${list//[[:space:]]/}
  local IFS=,
  for part in $list; do
    case $part in
      *-*) processor_count=$((processor_count + ${part#*-} - ${part%-*} + 1)) ;;
      *) processor_count=$((processor_count + 1)) ;;
    esac
  done
  [ "$processor_count" -gt 0 ] || processor_count=1
}
