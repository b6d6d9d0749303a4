# The build cache of ./vok android (VOK_CACHE, default ~/.cache/vok): unpacked
# source tarballs and OpenSSL's builds, each in an entry of its own, for the
# shell tools; source it with root set to the source tree, after tools/deps.sh,
# with fail and log defined.
#
# An entry's name holds a digest of everything that makes it (for an unpacked
# tarball, the tarball's SHA-256; for a build, its sources' tree digest, the
# compiler's identity and the build's options), so different inputs never meet
# in one entry. The entry records the tree digest of what it holds
# (.vok-digest), and is reused only when what it holds still has that digest;
# otherwise it is filled again. An entry is filled in a temporary folder beside
# it and renamed into place, all under a lock of its own (flock on
# <entry>.lock), so two runs at once wait for each other and then both use the
# same bytes, and a failed or interrupted fill leaves nothing that a later run
# takes for an entry.
#   cache_init                 sets cache to VOK_CACHE made absolute; fails on
#                              a path OpenSSL's build cannot take
#   safe_path WHAT PATH        fails, saying so, on such a path
#   cache_entry KIND KEY FILL [ARG...]
#                              the entry KIND/KEY, filled when missing or damaged
#                              by FILL TMP ARG... (TMP: an empty folder that
#                              becomes the entry); sets entry to its folder and
#                              entry_state to kept, built or rebuilt (it was damaged)
#   unpacked NAME TARBALL MARKER
#                              the entry of TARBALL unpacked (its top folder
#                              stripped), which must hold MARKER; sets entry

cache_init() {
  cache="${VOK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vok}"
  case "$cache" in
    /*) ;;
    *) cache="$PWD/$cache" ;;
  esac
  safe_path "the cache folder (VOK_CACHE)" "$cache"
  mkdir -p "$cache" || fail "cannot make the cache folder '$cache' (VOK_CACHE)"
  cache="$(cd "$cache" && pwd)"
}

# OpenSSL's Configure writes paths into its Makefile unquoted, and make splits
# them at blanks and reads : # $ % = as its own.
safe_path() {
  case "$2" in
    *[!A-Za-z0-9._+/@~,-]*)
      fail "$1 '$2' has a character that OpenSSL's build cannot take (a space, say):" \
        "use a path of letters, digits and . _ + - @ ~ , / only"
      ;;
  esac
}

# entry_intact DIR: DIR holds exactly what its record says.
entry_intact() {
  [ -f "$1/.vok-digest" ] && [ "$(cat "$1/.vok-digest")" = "$(tree_digest "$1")" ]
}

cache_entry() {
  local kind="$1" key="$2" fill="$3" state
  shift 3
  entry="$cache/$kind/$key"
  mkdir -p "$cache/$kind"
  state="$(
    exec 9>"$entry.lock"
    flock 9
    state=built
    if [ -e "$entry" ]; then
      entry_intact "$entry" && echo kept && exit 0
      log "$entry is damaged (its files differ from its record): filling it again"
      state=rebuilt
    fi
    rm -rf "$entry" "$entry".tmp.*
    tmp="$entry.tmp.$BASHPID"
    mkdir "$tmp"
    if ! "$fill" "$tmp" "$@" >&2; then
      rm -rf "$tmp"
      exit 1
    fi
    tree_digest "$tmp" >"$tmp/.vok-digest"
    mv -T "$tmp" "$entry"
    echo "$state"
  )" || return 1
  entry_state="$state"
}

# unpack TMP TARBALL MARKER: TARBALL's files into TMP, which must then hold MARKER.
unpack() {
  local tmp="$1" tarball="$2" marker="$3"
  if ! tar -xf "$tarball" -C "$tmp" --strip-components=1; then
    echo "android: $tarball cannot be unpacked whole (truncated or damaged?)" >&2
    return 1
  fi
  [ -f "$tmp/$marker" ] || { echo "android: $tarball holds no $marker" >&2 && return 1; }
}

unpacked() {
  local name="$1" tarball="$2" marker="$3" sum
  sum="$(sha256sum "$tarball" | cut -c1-32)" || fail "cannot read $tarball"
  cache_entry sources "$name-$sum" unpack "$tarball" "$marker" ||
    fail "$name's sources could not be unpacked from $tarball"
}
