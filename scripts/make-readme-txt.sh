#!/usr/bin/env bash
# Writes README.txt, the users' part of README.md, to standard output: the
# title with the version, README.md's opening paragraphs (before its first
# "## " section), then the sections whose "## " headings are listed below,
# each with its "###" subsections, in README.md's order.  A listed heading
# that README.md lacks is an error, so that a renamed section cannot drop
# out of the packages unnoticed; a new section for users joins the list.
#
#   scripts/make-readme-txt.sh README.md VERSION >README.txt
set -euo pipefail
readme="${1:?usage: make-readme-txt.sh README.md VERSION}"
version="${2:?usage: make-readme-txt.sh README.md VERSION}"

user_sections=(
  "Installing the add-in"
  "Code completion"
  "Compile Object"
  "morvane-check"
  "morvane-float"
  "morvane-db"
  "morvane-lsp"
  "morvane-db complete"
  "Deviations"
)

for heading in "${user_sections[@]}"; do
  if ! grep -qxF "## $heading" "$readme"; then
    echo "make-readme-txt.sh: README.md has no section \"## $heading\"" >&2
    exit 1
  fi
done

# The headings travel to awk as one text, a line each.
printf -v wanted '%s\n' "${user_sections[@]}"
awk -v version="$version" -v wanted="$wanted" '
  BEGIN {
    count = split(wanted, names, "\n")
    for (i = 1; i <= count; i++) if (names[i] != "") take[names[i]] = 1
    keep = 1  # the opening paragraphs
    fence = 0
  }
  # Headings inside code blocks (a shell comment, say) are text.
  /^```/ { fence = !fence }
  !fence && /^# / && NR == 1 { print substr($0, 3) " " version; next }
  !fence && /^## / { keep = (substr($0, 4) in take) }
  keep { print }
' "$readme" | cat -s
