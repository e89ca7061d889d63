# Sourced by build-web.sh: deb-src entries made from the machine's own apt sources, so that
# `apt-get source` reaches the same archives, suites, components and keys as the binary entries.
# Nothing is hard-coded. The folder read is $apt_dir (/etc/apt unless the caller set it: the tests
# point it at a copy).
#
#   has_deb_src                 true when an enabled deb-src entry exists
#   deb822_to_src FILE          the deb-src stanzas of a .sources file, on stdout
#   list_to_src FILE            the deb-src lines of a one-line .list file, on stdout
#   add_deb_src WRITER...       writes one file beside each source file that has binary entries,
#                               through "WRITER... DEST" (stdin: the text); false when none had any

: "${apt_dir:=/etc/apt}"

# One awk program for both questions about a deb822 file, stanza by stanza. Field names are
# case-insensitive, a line of blanks ends a stanza, "#" lines are comments; a stanza whose
# Enabled is a false word is off. A disc (cdrom:) has no sources to fetch.
_deb822() {
  awk -v mode="$1" '
    function flush() {
      if (n > 0 && !off) {
        if (mode == "has" && hassrc) found = 1
        if (mode == "convert" && hasdeb && !disc) { printf "%s%s", sep, out; sep = "\n" }
      }
      n = 0; off = 0; disc = 0; hasdeb = 0; hassrc = 0; out = ""
    }
    /^[[:space:]]*$/ { flush(); next }
    /^[[:space:]]*#/ { next }
    {
      line = $0; n++
      if (match(line, /^[A-Za-z0-9-]+:/)) {
        field = tolower(substr(line, 1, RLENGTH - 1)); value = substr(line, RLENGTH + 1)
        if (field == "enabled" && tolower(value) ~ /^[[:space:]]*(no|false|off|without|disable|0)[[:space:]]*$/) off = 1
        if (field == "uris" && value ~ /cdrom:/) disc = 1
        if (field == "types") {
          words = " " value " "; gsub(/[[:space:]]+/, " ", words)
          if (words ~ / deb /) hasdeb = 1
          if (words ~ / deb-src /) hassrc = 1
          line = "Types: deb-src"
        }
      }
      out = out line "\n"
    }
    END { flush(); if (mode == "has") exit !found }' "$2"
}

deb822_to_src() { _deb822 convert "$1"; }

# "deb [options] uri suite components" becomes "deb-src ..."; commented lines and discs stay out.
list_to_src() { sed -n '/cdrom:/d; s/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' "$1"; }

has_deb_src() {
  local f
  for f in "$apt_dir"/sources.list "$apt_dir"/sources.list.d/*.list; do
    [ -f "$f" ] && grep -Eq '^[[:space:]]*deb-src[[:space:]]' "$f" && return 0
  done
  for f in "$apt_dir"/sources.list.d/*.sources; do
    [ -f "$f" ] && _deb822 has "$f" && return 0
  done
  return 1
}

add_deb_src() {
  local f body dest made=1
  for f in "$apt_dir"/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    case "$f" in *-korvend-src.sources) continue ;; esac
    body="$(deb822_to_src "$f")"
    [ -n "$body" ] || continue
    dest="${f%.sources}-korvend-src.sources"
    echo "build-web: adding $dest (source entries of $(basename "$f"))"
    printf '%s\n' "$body" | "$@" "$dest" >/dev/null || return 2
    made=0
  done
  for f in "$apt_dir"/sources.list "$apt_dir"/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    case "$f" in *-korvend-src.list) continue ;; esac
    body="$(list_to_src "$f")"
    [ -n "$body" ] || continue
    dest="$apt_dir/sources.list.d/$(basename "$f" .list)-korvend-src.list"
    echo "build-web: adding $dest (source entries of $f)"
    printf '%s\n' "$body" | "$@" "$dest" >/dev/null || return 2
    made=0
  done
  return "$made"
}
