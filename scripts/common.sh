# Shared by the build and test scripts.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"

# Keeps the compiler cache inside the user's cache folder, sized for a few builds.
export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
# Paths relative to the checkout, so that another clone of the project hits the same cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

# configure <build folder> [cmake options...]
configure() {
    local dir="$1"
    shift
    cmake -S "$root" -B "$root/$dir" -G Ninja -Wno-dev "$@"
}

# build <build folder> [targets...]: every target unless some are named.
build() {
    local dir="$1"
    shift
    cmake --build "$root/$dir" --parallel "$jobs" ${1:+--target "$@"}
}

configure_and_build() {
    configure "$@"
    build "$1"
}
