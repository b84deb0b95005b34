# Sourced by the benchmarks: the goals of the figures that depend on the unit that computes every
# Real80 (TRIANGLE_REAL80_UNIT in a processor's processor.cmake), kept once for every processor
# whose unit it is. A figure that the table gives no goal for on a unit is reported without one.

# goal UNIT FIGURE: the most that FIGURE may be in a build whose unit is UNIT; nothing where it
# has no goal.
goal() {
  case $1:$2 in
    # The x87's builds. Instructions of the calculator's whole run on "3 4 5" per instruction of
    # the static C no-op (instructions/count.sh); its wall-clock time per bare_exit's and per
    # exit_only's on silicon (whole_program/silicon.sh); the stripped executable, bytes.
    x87:run_per_exit_only) echo 0.45 ;;
    x87:silicon_per_bare_exit) echo 1.15 ;;
    x87:silicon_per_exit_only) echo 0.60 ;;
    x87:stripped_size) echo 16384 ;;
  esac
}

# judged VALUE UNIT FIGURE: "   goal at most GOAL: met" (or "NOT met") for VALUE of FIGURE in a
# build whose unit is UNIT; nothing where the figure has no goal there.
judged() {
  local most
  most=$(goal "$2" "$3")
  [ -z "$most" ] || awk -v value="$1" -v most="$most" \
    'BEGIN { printf "   goal at most %s: %s", most, (value <= most ? "met" : "NOT met") }'
}
