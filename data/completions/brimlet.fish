# SPDX-License-Identifier: MIT
# fish completion for brimlet
set -l commands show hide toggle list get copy add delete pin unpin clear pause resume status quit help
complete -c brimlet -f
complete -c brimlet -n "not __fish_seen_subcommand_from $commands" -a show -d 'Show the history panel'
complete -c brimlet -n "not __fish_seen_subcommand_from $commands" -a hide -d 'Hide the history panel'
complete -c brimlet -n "not __fish_seen_subcommand_from $commands" -a toggle -d 'Show or hide the history panel'
complete -c brimlet -n "not __fish_seen_subcommand_from $commands" -a list -d 'List clips'
complete -c brimlet -n "not __fish_seen_subcommand_from $commands" -a get -d 'Write a clip to standard output'
complete -c brimlet -n "not __fish_seen_subcommand_from $commands" -a copy -d 'Put a clip back on the clipboard'
complete -c brimlet -n "not __fish_seen_subcommand_from $commands" -a add -d 'Store standard input as a clip'
complete -c brimlet -n "not __fish_seen_subcommand_from $commands" -a delete -d 'Delete a clip'
complete -c brimlet -n "not __fish_seen_subcommand_from $commands" -a pin -d 'Pin a clip'
complete -c brimlet -n "not __fish_seen_subcommand_from $commands" -a unpin -d 'Unpin a clip'
complete -c brimlet -n "not __fish_seen_subcommand_from $commands" -a clear -d 'Delete every unpinned clip'
complete -c brimlet -n "not __fish_seen_subcommand_from $commands" -a pause -d 'Stop recording copies'
complete -c brimlet -n "not __fish_seen_subcommand_from $commands" -a resume -d 'Record copies again'
complete -c brimlet -n "not __fish_seen_subcommand_from $commands" -a status -d 'Say what works in this session'
complete -c brimlet -n "not __fish_seen_subcommand_from $commands" -a quit -d 'Quit the running Brimlet'
complete -c brimlet -n "not __fish_seen_subcommand_from $commands" -a help -d 'Show help'
complete -c brimlet -l help -s h -d 'Show help'
complete -c brimlet -l version -d 'Print the version'
complete -c brimlet -l verbose -d 'Write diagnostics to standard error'
complete -c brimlet -n "__fish_seen_subcommand_from get copy delete pin unpin" -a "(brimlet list 2>/dev/null)"
complete -c brimlet -n "__fish_seen_subcommand_from list" -l kind -x -a 'text link image file' -d 'Only clips of this kind'
complete -c brimlet -n "__fish_seen_subcommand_from list" -l pinned -d 'Only pinned clips'
complete -c brimlet -n "__fish_seen_subcommand_from list" -l search -x -d 'Search text'
complete -c brimlet -n "__fish_seen_subcommand_from list" -l limit -x -d 'At most N clips'
complete -c brimlet -n "__fish_seen_subcommand_from list get status" -l json -d 'JSON output'
complete -c brimlet -n "__fish_seen_subcommand_from add" -l type -x -a 'text/plain image/png image/jpeg text/uri-list' -d 'MIME type'
complete -c brimlet -n "__fish_seen_subcommand_from copy" -l paste-into -x -d 'Then paste into this X11 window'
complete -c brimlet -n "__fish_seen_subcommand_from clear" -l yes -s y -d 'Do not ask first'
complete -c brimlet -n "__fish_seen_subcommand_from help" -a "$commands"
