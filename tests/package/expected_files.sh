# SPDX-License-Identifier: MIT
# Shared by install_tree.sh and check_deb.sh: the files an installed tree should hold.

# expected_files SOURCE_DIR LAYOUT: one path a line, as `find .` prints them from the root:
# install-tree.txt, then the manual page, the interface's translations and the shell
# completions once the sources have them. LAYOUT "install" is what `cmake --install`
# writes; "debian" is the package, which keeps the licence as copyright beside a changelog,
# and zsh completions in Debian's folder.
expected_files() {
    local source=$1 layout=$2
    local list zsh=site-functions
    list="$(dirname "${BASH_SOURCE[0]}")/install-tree.txt"
    if [[ $layout == debian ]]; then
        sed -e 's|/doc/brimlet/LICENSE$|/doc/brimlet/copyright|' "$list"
        echo ./usr/share/doc/brimlet/changelog.gz
        zsh=vendor-completions
    else
        cat "$list"
    fi
    [[ ! -f $source/data/man/brimlet.1 ]] || echo ./usr/share/man/man1/brimlet.1.gz
    local ts
    for ts in "$source"/translations/brimlet_*.ts; do
        [[ ! -f $ts ]] || echo "./usr/share/brimlet/translations/$(basename "${ts%.ts}").qm"
    done
    for completion in "$source"/data/completions/*; do
        case ${completion##*/} in
        brimlet | brimlet.bash) echo ./usr/share/bash-completion/completions/brimlet ;;
        _brimlet | brimlet.zsh) echo "./usr/share/zsh/$zsh/_brimlet" ;;
        brimlet.fish) echo ./usr/share/fish/vendor_completions.d/brimlet.fish ;;
        '*') ;;
        *) echo "unexpected completion file ${completion##*/}" ;;
        esac
    done
}

# files_differ SOURCE_DIR LAYOUT ROOT: shows how the files under ROOT differ from the
# expected ones (- expected, + found) and succeeds if they do.
files_differ() {
    local expected actual
    expected=$(expected_files "$1" "$2")
    actual=$(cd "$3" && find . -type f -o -type l)
    ! diff -u <(sort <<<"$expected") <(sort <<<"$actual")
}
