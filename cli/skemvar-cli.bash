# bash completion for skemvar-cli                          -*- shell-script -*-

_skemvar_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    local commands="schema diff git-setup --help --version"
    local properties="Type Size Caption Description Required DefaultValue
        AllowZeroLength ValidationRule ValidationText DisplayControl
        RowSourceType RowSource"

    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        return
    fi
    local command=${words[1]}

    case $prev in
        --format)
            case $command in
                diff) COMPREPLY=($(compgen -W "text json html markdown" -- "$cur")) ;;
                schema) COMPREPLY=($(compgen -W "json text" -- "$cur")) ;;
            esac
            return
            ;;
        --code-case)
            [[ $command == diff ]] &&
                COMPREPLY=($(compgen -W "ignore exact" -- "$cur"))
            return
            ;;
        --objects)
            [[ $command == diff ]] || return
            # A comma-separated list: complete the kind after the last comma.
            local listed="" last=$cur
            if [[ $cur == *,* ]]; then
                listed=${cur%,*},
                last=${cur##*,}
            fi
            local kinds="tables indexes relationships links queries modules references macros forms reports" kind
            [[ -z $listed ]] && kinds+=" all"
            for kind in $kinds; do
                [[ ${kind,,} == "${last,,}"* ]] && COMPREPLY+=("$listed$kind")
            done
            [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == all ]] ||
                compopt -o nospace 2>/dev/null
            return
            ;;
        --properties)
            [[ $command == diff ]] || return
            # A comma-separated list: complete the name after the last comma.
            local listed="" last=$cur
            if [[ $cur == *,* ]]; then
                listed=${cur%,*},
                last=${cur##*,}
            fi
            local candidates=$properties name
            [[ -z $listed ]] && candidates+=" all none"
            # Names are matched regardless of case, as skemvar-cli does.
            for name in $candidates; do
                [[ ${name,,} == "${last,,}"* ]] && COMPREPLY+=("$listed$name")
            done
            [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == @(all|none) ]] ||
                compopt -o nospace 2>/dev/null
            return
            ;;
        --password-file | --source-password-file | --target-password-file)
            _filedir
            return
            ;;
        --password | --source-password | --target-password)
            return
            ;;
    esac
    $split && return

    # Options end at "--"; after it only files follow.
    local i dashdash=""
    for ((i = 2; i < cword; i++)); do
        [[ ${words[i]} == -- ]] && dashdash=1 && break
    done

    if [[ -z $dashdash && $cur == -* ]]; then
        local options
        case $command in
            schema)
                options="--format --git --password-file --password --help --version --"
                ;;
            diff)
                options="--source-password-file --target-password-file
                    --password-file --source-password --target-password
                    --properties --objects --code-case --form-noise --format --all-trees --quiet
                    --git
                    --help --version --"
                ;;
            git-setup)
                options="--local --global --system --external --undo --help --version"
                ;;
            *) return ;;
        esac
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi

    case $command in
        schema) _filedir '@(mdb|accdb)' ;;
        diff) _filedir '@(mdb|accdb|json)' ;;
        git-setup) ;;
    esac
} &&
    complete -F _skemvar_cli skemvar-cli

# ex: filetype=sh
