# The table of dependencies (cmake/dependencies.tsv) for shell scripts; source
# it with root set to the source tree. ARCH, where a row's folder has {arch}, is
# a Debian architecture (the debian_arch column of cmake/android-abis.tsv).
#   dep_list                   the dependencies, one a line, in the table's order
#   dep_fact NAME COLUMN       the value (empty for '-'); fails on an unknown NAME
#   dep_dir NAME [ARCH]        its folder: the override variable's value when that
#                              is set, else the folder under VOK_DEPS (build-deps/
#                              beside the sources)
#   dep_marker NAME [ARCH]     the file that says it is there (for openssl, the
#                              tarball itself)
#   dep_present NAME [ARCH]    whether that file is there
#   tree_digest DIR            SHA-256 of a source tree: every file's path and
#                              content, then every link's path and target, in C
#                              order (the .complete and .vok-digest records left out)
dep_table="$root/cmake/dependencies.tsv"
vok_deps="${VOK_DEPS:-$root/build-deps}"

# shellcheck source=tables.sh
. "$root/tools/tables.sh"

dep_list() { table_keys "$dep_table"; }
dep_fact() { table_fact "$dep_table" "$1" "$2"; }

dep_dir() {
  local folder override
  folder="$(dep_fact "$1" folder)" || return 1
  override="$(dep_fact "$1" override)"
  if [ -n "$override" ] && [ -n "${!override:-}" ]; then
    echo "${!override}"
  else
    echo "$vok_deps/${folder//\{arch\}/${2:-}}"
  fi
}

dep_marker() {
  local dir
  dir="$(dep_dir "$@")" || return 1
  echo "$dir/$(dep_fact "$1" marker)"
}

dep_present() {
  [ -e "$(dep_marker "$@")" ]
}

tree_digest() {
  (cd "$1" && {
    find . -type f ! -path ./.complete ! -path ./.vok-digest -print0 | LC_ALL=C sort -z |
      xargs -0 -r sha256sum &&
      find . -type l -printf 'link %l  %p\n' | LC_ALL=C sort
  }) | sha256sum | cut -c1-64
}
