# Checks shared by the install tests: the installed game starts, and says what it should.
# Sourced; the caller sets SDL_VIDEODRIVER=dummy and SDL_AUDIODRIVER=dummy.

# expect_start GAME SAVE_DIR: 60 frames headless, exit 0, nothing on the terminal.
expect_start() {
    local out
    out=$("$1" --frames 60 --save "$2" 2>&1) || { echo "$1 did not start: $out"; exit 1; }
    [ -z "$out" ] || { echo "$1 was not quiet: $out"; exit 1; }
}

# check_messages GAME ASSETS VERSION SCRATCH: each case's exit code and first line of output.
check_messages() {
    local game=$1 assets=$2 version=$3 scratch=$4
    local usage="usage: pikuro [--fullscreen] [--lang CODE] [--save DIR] [--demo-services] [--verbose] [--frames N] [--help] [--version]"
    mkdir -p "$scratch/broken" && mkdir -p -m 700 "$scratch/run"
    printf 'sound snd_musica sounds/gone.ogg 1 %064d\nend 1\n' 0 > "$scratch/broken/manifest.txt"
    : > "$scratch/asound.conf"  # ALSA with an empty configuration: no sound card at all
    local no_x="-u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY"
    local tried="pikuro: no display to open the game's window on: tried X11"
    local no_wayland="Wayland (WAYLAND_DISPLAY is not set; no compositor at the default wayland-0)"
    # name | environment (env arguments) | arguments | exit code | a line the output must hold
    # (exit code 1, and a name ending in "(one line)": that line is all the output). Where X11
    # fails, SDL leaves a D-Bus allocation that the sanitizer build's leak check would report.
    local cases=(
        "version||--version|0|pikuro $version"
        "help||--help|0|$usage"
        "unknown option||--bogus|2|pikuro: unknown option \"--bogus\""
        "usage after an error||--bogus|2|$usage"
        "option without value||--lang|2|pikuro: --lang needs a value"
        "no assets|PIKURO_ASSETS=$scratch/none|--frames 5|1|pikuro: the game's assets could not be read: no readable manifest.txt in $scratch/none; set PIKURO_ASSETS to the folder that holds them"
        "incomplete assets|PIKURO_ASSETS=$scratch/broken|--frames 5|1|pikuro: the game's assets in $scratch/broken are incomplete: sounds/gone.ogg cannot be read; set PIKURO_ASSETS to the folder that holds them"
        "no display|$no_x XDG_RUNTIME_DIR=$scratch/run|--frames 5|1|$tried (DISPLAY is not set) and $no_wayland"
        "no display, nor XDG_RUNTIME_DIR|$no_x -u XDG_RUNTIME_DIR|--frames 5|1|$tried (DISPLAY is not set) and $no_wayland"
        "no X server at DISPLAY|$no_x DISPLAY=:77 XDG_RUNTIME_DIR=$scratch/run ASAN_OPTIONS=detect_leaks=0|--frames 5|1|$tried (no X server answers at DISPLAY=:77) and $no_wayland"
        "no sound card (one line)|SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=$scratch/asound.conf|--frames 5|0|INFO: playing without sound: ALSA"
        "unknown language||--lang xx|2|pikuro: unknown language \"xx\" for --lang (known: es, en)"
        "verbose log||--verbose --frames 120|0|Room: menu"
        "the stand-ins, quiet too||--demo-services --frames 120|0|"
    )
    local row name envs args code line out rc
    for row in "${cases[@]}"; do
        IFS='|' read -r name envs args code line <<< "$row"
        # shellcheck disable=SC2086
        out=$(env $envs "$game" --save "$scratch/save" $args 2>&1) && rc=0 || rc=$?
        [ "$rc" = "$code" ] || { echo "$name: exit $rc, not $code: $out"; exit 1; }
        if [ -z "$line" ]; then
            [ -z "$out" ] || { echo "$name: not quiet: $out"; exit 1; }
        else
            grep -qF -- "$line" <<< "$out" || { echo "$name: no line \"$line\" in: $out"; exit 1; }
        fi
        # A failure says so in one line (the usage line may follow an option error).
        if { [ "$code" = 1 ] || [[ $name == *"(one line)" ]]; } && [ "$(wc -l <<< "$out")" != 1 ]; then
            echo "$name: more than one line: $out"; exit 1
        fi
    done
    [ -d "$assets" ] || { echo "no assets folder $assets"; exit 1; }
}
