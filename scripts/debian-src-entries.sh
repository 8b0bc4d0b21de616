#!/usr/bin/env bash
# Prints deb-src entries (deb822 form) for the Debian archives this machine
# already installs binaries from: the same URIs, suites of this release (the
# security and update suites, not backports) and components, so a source package matches
# the installed binaries and their security fixes. Other vendors' repositories
# are left out: they seldom serve sources.
set -euo pipefail

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$codename" ] || { echo "debian-src-entries: no VERSION_CODENAME in /etc/os-release" >&2; exit 1; }
own=${1:-}
etc=${APT_ETC:-/etc/apt}

{
  for f in "$etc"/sources.list.d/*.sources; do
    if [ -f "$f" ] && [ "$f" != "$own" ]; then cat "$f"; echo; fi
  done
} | awk -v release="$codename" '
  # Backports would offer sources newer than the installed binaries.
  function ours(suite) {
    return (suite == release || index(suite, release "-") == 1) && suite !~ /-backports$/
  }
  # deb822 paragraphs: fields, continuation lines start with a blank.
  function flush(   n, i, suites, kept, types) {
    if (!("URIs" in field)) { delete field; return }
    types = " " field["Types"] " "
    if (types !~ / deb / || tolower(field["Enabled"]) ~ /no/) { delete field; return }
    n = split(field["Suites"], suites, /[ \t]+/); kept = ""
    for (i = 1; i <= n; i++)
      if (ours(suites[i])) kept = kept (kept ? " " : "") suites[i]
    if (kept != "") {
      print "Types: deb-src"; print "URIs: " field["URIs"]; print "Suites: " kept
      print "Components: " field["Components"]
      if ("Signed-By" in field) print "Signed-By:" raw["Signed-By"]
      print ""
    }
    delete field; delete raw
  }
  /^#/ { next }
  /^[ \t]*$/ { flush(); next }
  /^[ \t]/ { raw[last] = raw[last] "\n" $0; next }
  {
    key = $0; sub(/:.*/, "", key); value = $0; sub(/^[^:]*:/, "", value)
    raw[key] = value; sub(/^[ \t]+/, "", value); sub(/[ \t]+$/, "", value)
    field[key] = value; last = key
  }
  END { flush() }'

# One-line entries: "deb [options] URI suite components...".
for f in "$etc"/sources.list "$etc"/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  awk -v release="$codename" '
    $1 != "deb" { next }
    {
      signed = ""; i = 2
      if ($2 ~ /^\[/) {
        while (i <= NF) {
          opt = $i; gsub(/[\[\]]/, "", opt)
          if (opt ~ /^signed-by=/) { signed = opt; sub(/^signed-by=/, "", signed) }
          if ($i ~ /\]$/) { i++; break }
          i++
        }
      }
      uri = $i; suite = $(i + 1)
      if (suite != release && index(suite, release "-") != 1 || suite ~ /-backports$/) next
      comps = ""; for (j = i + 2; j <= NF; j++) comps = comps (comps ? " " : "") $j
      print "Types: deb-src"; print "URIs: " uri; print "Suites: " suite; print "Components: " comps
      if (signed != "") print "Signed-By: " signed
      print ""
    }' "$f"
done
