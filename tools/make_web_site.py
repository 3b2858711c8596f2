#!/usr/bin/env python3
"""Puts the web site together: build-web/site holds everything a static host serves.

    make_web_site.py --web-build build-web --icon-tool build/tessel-icon --out build-web/site

The page's shell comes from web/, the game from the web build, the data package (resources and
the three font families the game draws with) from emscripten's file packager, the icons from the
game's own icon tool, the fonts' licences from their Debian packages. The service worker lists
every file under a version made from their contents.
"""

import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The font files the game uses, packed at the paths the desktop finds them at, with the Debian
# package each comes from.
FONTS = [
    ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"),
    ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"),
    # The title face of languages whose letters the round title face draws oddly (Russian).
    ("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf", "fonts-dejavu-extra"),
    ("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", "fonts-comfortaa"),
    ("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf", "fonts-font-awesome"),
]
SHELL_FILES = ["index.html", "tessel.css", "tessel-page.js", "manifest.webmanifest"]
GAME_FILES = ["tessel-web.js", "tessel-web.wasm"]
ICON_SIZES = [192, 512]
FILE_PACKAGER = "/usr/share/emscripten/tools/file_packager.py"


def fail(message):
    sys.exit("make_web_site: " + message)


def licences(out):
    folder = os.path.join(out, "licences")
    os.makedirs(folder, exist_ok=True)
    for package in sorted({p for _, p in FONTS}):
        doc = os.path.join("/usr/share/doc", package)
        text = []
        copyright_file = os.path.join(doc, "copyright")
        if not os.path.exists(copyright_file):
            fail(f"{copyright_file} not found (apt-get install {package})")
        with open(copyright_file, encoding="utf-8") as f:
            text.append(f.read())
        # Some packages keep the licence's full text beside the copyright file.
        for extra in ("OFL.txt.gz", "OFL.txt", "LICENSE.gz", "LICENSE"):
            path = os.path.join(doc, extra)
            if os.path.exists(path):
                opener = gzip.open if path.endswith(".gz") else open
                with opener(path, "rt", encoding="utf-8") as f:
                    text.append(f.read())
        with open(os.path.join(folder, package + ".txt"), "w", encoding="utf-8") as f:
            f.write("\n\n".join(text))


def data_package(out, resources):
    for path, package in FONTS:
        if not os.path.exists(path):
            fail(f"{path} not found (apt-get install {package})")
    args = [sys.executable, FILE_PACKAGER, "tessel-data.data", "--preload",
            os.path.abspath(resources) + "@/resources"]
    args += [path + "@" + path for path, _ in FONTS]
    args += ["--js-output=tessel-data.js"]
    # (Its reminder about -sFORCE_FILESYSTEM goes unsaid: the game is linked with it.)
    result = subprocess.run(args, cwd=out, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        fail("the file packager failed:\n" + result.stderr)
    # The packager names each package with a random identifier; the data's own hash keeps the
    # same data the same file, so an unchanged site keeps its service worker's version.
    with open(os.path.join(out, "tessel-data.data"), "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    uuid = "-".join([digest[0:8], digest[8:12], digest[12:16], digest[16:20], digest[20:32]])
    loader = os.path.join(out, "tessel-data.js")
    with open(loader, encoding="utf-8") as f:
        text = f.read()
    text, count = re.subn(r'"package_uuid": "[0-9a-f-]+"', f'"package_uuid": "{uuid}"', text)
    if count != 1:
        fail("the file packager's output has changed: no package identifier found")
    with open(loader, "w", encoding="utf-8") as f:
        f.write(text)


def service_worker(out):
    files = []
    for folder, _, names in os.walk(out):
        for name in names:
            rel = os.path.relpath(os.path.join(folder, name), out).replace(os.sep, "/")
            if rel != "sw.js":
                files.append(rel)
    files.sort()
    digest = hashlib.sha256()
    for rel in files:
        digest.update(rel.encode())
        with open(os.path.join(out, rel), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    version = digest.hexdigest()[:16]
    with open(os.path.join(ROOT, "web", "sw.js.in"), encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@VERSION@", version).replace("@FILES@", json.dumps(["./"] + files))
    with open(os.path.join(out, "sw.js"), "w", encoding="utf-8") as f:
        f.write(text)
    return version


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web-build", default=os.path.join(ROOT, "build-web"))
    parser.add_argument("--icon-tool", default=os.path.join(ROOT, "build", "tessel-icon"))
    parser.add_argument("--resources", default=os.path.join(ROOT, "resources"))
    parser.add_argument("--out", default=None)
    args = parser.parse_args()
    out = args.out or os.path.join(args.web_build, "site")

    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(os.path.join(out, "icons"))
    for name in SHELL_FILES:
        shutil.copy(os.path.join(ROOT, "web", name), out)
    for name in GAME_FILES:
        path = os.path.join(args.web_build, name)
        if not os.path.exists(path):
            fail(f"{path} not found: build the web build first (make web)")
        shutil.copy(path, out)
    icon_args = []
    for size in ICON_SIZES:
        icon_args += [str(size), os.path.join(out, "icons", f"tessel-{size}.png")]
    subprocess.run([args.icon_tool] + icon_args, check=True)
    licences(out)
    # The game's own documents (terms, privacy notice, store page) open in a new tab from the
    # site, under the folder names the game gives them.
    shutil.copytree(os.path.join(args.resources, "Documents"),
                    os.path.join(out, "resources", "Documents"))
    data_package(out, args.resources)
    version = service_worker(out)
    print(f"make_web_site: {out} (version {version})")


if __name__ == "__main__":
    main()
