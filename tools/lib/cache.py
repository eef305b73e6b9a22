"""Download and unpack source packages into a cache outside the repository.

The cache lives in $PIKURO_ASSET_CACHE (default ~/.cache/pikuro-assets). Each
Debian package is fetched with `apt-get download` and unpacked with
`dpkg-deb -x`; each npm package is fetched with `npm pack` and untarred.
A package is fetched and unpacked once; later calls return the same folder.
"""
import glob
import os
import subprocess

CACHE = os.environ.get("PIKURO_ASSET_CACHE", os.path.expanduser("~/.cache/pikuro-assets"))


def _run(cmd, cwd):
    subprocess.run(cmd, cwd=cwd, check=True, stdout=subprocess.DEVNULL)


def deb(package):
    """Return the folder into which the Debian package is unpacked."""
    root = os.path.join(CACHE, "deb", package)
    done = os.path.join(root, ".unpacked")
    if os.path.exists(done):
        return os.path.join(root, "x")
    os.makedirs(root, exist_ok=True)
    if not glob.glob(os.path.join(root, package + "_*.deb")):
        _run(["apt-get", "download", package], root)
    (archive,) = glob.glob(os.path.join(root, package + "_*.deb"))
    _run(["dpkg-deb", "-x", archive, "x"], root)
    open(done, "w").close()
    return os.path.join(root, "x")


def deb_version(package):
    """The version of the downloaded Debian package, read from its file name."""
    deb(package)
    (archive,) = glob.glob(os.path.join(CACHE, "deb", package, package + "_*.deb"))
    return os.path.basename(archive).split("_")[1].replace("%3a", ":")


def npm(spec):
    """Return the `package/` folder of an unpacked npm tarball (spec: name@version)."""
    safe = spec.replace("/", "_").replace("@", "_")
    root = os.path.join(CACHE, "npm", safe)
    done = os.path.join(root, ".unpacked")
    if not os.path.exists(done):
        os.makedirs(root, exist_ok=True)
        if not glob.glob(os.path.join(root, "*.tgz")):
            _run(["npm", "pack", spec], root)
        (archive,) = glob.glob(os.path.join(root, "*.tgz"))
        _run(["tar", "xzf", archive], root)
        open(done, "w").close()
    return os.path.join(root, "package")
