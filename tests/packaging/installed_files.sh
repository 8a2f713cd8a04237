# What an install of Whiskora holds; source it from a test script.

# The theme's usual sizes, each with the cat's icon.
ICON_SIZES=(16 22 24 32 48 64 128 256)

# installed_files PREFIX APP_ID: every file an install under PREFIX puts in place, sorted, as
# find prints them from the install's root (./usr/...).
installed_files() {
    local prefix=.$1 id=$2
    {
        echo "$prefix/bin/whiskora"
        echo "$prefix/libexec/whiskora-input"
        echo "$prefix/lib/systemd/system/whiskora-input.service"
        echo "$prefix/lib/systemd/system/whiskora-input.socket"
        echo "$prefix/share/applications/$id.desktop"
        echo "$prefix/share/metainfo/$id.metainfo.xml"
        echo "$prefix/share/man/man1/whiskora.1.gz"
        for size in "${ICON_SIZES[@]}"; do
            echo "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
        done
    } | sort
}
