# SPDX-License-Identifier: MIT
# bash completion for brimlet
_brimlet() {
    local cur prev words cword
    _init_completion 2>/dev/null || {
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD - 1]}
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
    }
    local commands="show hide toggle list get copy add delete pin unpin clear pause resume status quit help"
    local command="" i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
        -*) ;;
        *) command=${words[i]}; break ;;
        esac
    done
    case $prev in
    --kind) COMPREPLY=($(compgen -W "text link image file" -- "$cur")); return ;;
    --type) COMPREPLY=($(compgen -W "text/plain image/png image/jpeg text/uri-list" -- "$cur")); return ;;
    --search | --limit | --paste-into) return ;;
    esac
    case $command in
    "") COMPREPLY=($(compgen -W "$commands --help --version --verbose" -- "$cur")) ;;
    help) COMPREPLY=($(compgen -W "$commands" -- "$cur")) ;;
    list) COMPREPLY=($(compgen -W "--kind --pinned --search --limit --json --help --verbose" -- "$cur")) ;;
    status) COMPREPLY=($(compgen -W "--json --help --verbose" -- "$cur")) ;;
    add) COMPREPLY=($(compgen -W "--type --help --verbose" -- "$cur")) ;;
    clear) COMPREPLY=($(compgen -W "--yes --help --verbose" -- "$cur")) ;;
    get | copy | delete | pin | unpin)
        if [[ $cur == -* ]]; then
            local options="--help --verbose"
            [[ $command == get ]] && options+=" --json"
            [[ $command == copy ]] && options+=" --paste-into"
            COMPREPLY=($(compgen -W "$options" -- "$cur"))
        else
            # IDs of the clips, newest first.
            local ids
            ids=$(brimlet list 2>/dev/null | cut -f1)
            COMPREPLY=($(compgen -W "$ids -" -- "${cur^^}"))
        fi
        ;;
    *) COMPREPLY=($(compgen -W "--help --verbose" -- "$cur")) ;;
    esac
}
complete -F _brimlet brimlet
