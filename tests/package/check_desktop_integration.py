#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that what the .deb installs for the desktop agrees with itself, with
the project and with the program as it runs: the launcher entry, the AppStream
metainfo, the icons and the program. The validators only check each file's
form; this checks that the files tell the same story. Run it inside
tests/program/under_xvfb.sh, which gives it an X display to start the program on.

Usage: check_desktop_integration.py DEB VERSION NEWS LICENSE"""

import configparser
import glob
import os
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zlib

XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def read_png(path):
    """The pixels of an 8-bit, non-interlaced PNG as rows of (r, g, b, a)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is no PNG")
    position, compressed, palette, transparency = 8, b"", [], b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            transparency = body
        elif kind == b"IDAT":
            compressed += body
    if depth != 8 or interlace:
        raise ValueError(f"{path}: depth {depth}, interlace {interlace} not read here")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows, previous, offset = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[offset], bytearray(raw[offset + 1:offset + 1 + stride])
        offset += 1 + stride
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            up_left = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - up_left
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                              (abs(guess - up_left), 2, up_left))[2]
                line[x] = (line[x] + nearest) & 255
        previous = line
        pixels = []
        for x in range(width):
            value = line[x * channels:(x + 1) * channels]
            if colour_type == 0:
                pixels.append((value[0],) * 3 + (255,))
            elif colour_type == 4:
                pixels.append((value[0],) * 3 + (value[1],))
            elif colour_type == 2:
                pixels.append(tuple(value) + (255,))
            elif colour_type == 3:
                alpha = transparency[value[0]] if value[0] < len(transparency) else 255
                pixels.append(palette[value[0]] + (alpha,))
            else:
                pixels.append(tuple(value))
        rows.append(pixels)
    return rows


def hex_colour(pixel):
    return "#%02x%02x%02x" % pixel[:3]


def read_desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    return parser["Desktop Entry"]


def read_copyright(path):
    """The licence of each Files stanza of a machine-readable copyright file."""
    licences = {}
    for stanza in open(path, encoding="utf-8").read().split("\n\n"):
        fields = dict(re.findall(r"^(Files|License): *(\S+)", stanza, re.MULTILINE))
        if "Files" in fields and "License" in fields:
            licences[fields["Files"]] = fields["License"]
    return licences


def licence_family(license_file):
    """The SPDX name of the licence text, without its -only or -or-later."""
    head = " ".join(open(license_file, encoding="utf-8").read().split()[:8])
    if m := re.match(r"GNU GENERAL PUBLIC LICENSE Version (\d)", head):
        return f"GPL-{m[1]}.0"
    return head


def running_window(program):
    """Starts the program and reads its window back from the X server: the
    title, the WM_CLASS class and the size."""
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(process.pid)],
            capture_output=True, text=True, timeout=20).stdout.split()[0]
        title = subprocess.run(["xdotool", "getwindowname", window], capture_output=True,
                               text=True).stdout.strip()
        wm_class = subprocess.run(["xprop", "-id", window, "WM_CLASS"], capture_output=True,
                                  text=True).stdout
        geometry = subprocess.run(["xdotool", "getwindowgeometry", window], capture_output=True,
                                  text=True).stdout
        size = tuple(int(n) for n in re.search(r"Geometry: (\d+)x(\d+)", geometry).groups())
        return title, re.findall(r'"([^"]*)"', wm_class)[-1], size
    finally:
        process.terminate()
        process.wait(timeout=5)


def newest_news(news):
    for line in open(news, encoding="utf-8"):
        if m := re.match(r"^Zeltrovan (\S+) \((\d{4}-\d\d-\d\d)\)$", line):
            return m[1], m[2]
    return None, None


def main(root, deb, version, news, license_file):
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
    package_version = subprocess.run(["dpkg-deb", "-f", deb, "Version"], capture_output=True,
                                     text=True, check=True).stdout.strip()
    share = os.path.join(root, "usr/share")

    entries = glob.glob(os.path.join(share, "applications/*.desktop"))
    check(len(entries) == 1, f"the package has one desktop entry: {len(entries)}")
    app_id = os.path.basename(entries[0]).removesuffix(".desktop")
    entry = read_desktop_entry(entries[0])
    metainfo_path = os.path.join(share, "metainfo", app_id + ".metainfo.xml")
    check(os.path.exists(metainfo_path), f"the metainfo is named after the entry, {app_id}")
    component = ElementTree.parse(metainfo_path).getroot()

    # One id for the entry, the metainfo, the icon and the launchable.
    check(component.findtext("id") == app_id, f"the metainfo's id is {app_id}")
    launchable = component.find("launchable")
    check(launchable is not None and launchable.get("type") == "desktop-id"
          and launchable.text == app_id + ".desktop", "the metainfo launches the entry")
    check(entry.get("Icon") == app_id, f"the entry's icon is named {app_id}")
    icons = sorted(glob.glob(os.path.join(share, f"icons/hicolor/*/apps/{app_id}.*")))
    check(any(i.endswith("/scalable/apps/" + app_id + ".svg") for i in icons),
          f"icons of that name are installed: {[os.path.relpath(i, share) for i in icons]}")

    # The program the entry starts is the one the metainfo provides and the package holds.
    program = entry.get("Exec", "").split()[0] if entry.get("Exec") else ""
    check(component.findtext("provides/binary") == program,
          f"the metainfo provides the program the entry starts, {program}")
    check(os.path.isfile(os.path.join(root, "usr/bin", program)), f"/usr/bin/{program} is installed")
    check(entry.get("Type") == "Application", "the entry is an application's")
    check(entry.get("Terminal") == "false", "the launcher opens no terminal")
    categories = set(filter(None, entry.get("Categories", "").split(";")))
    check("Calculator" in categories, "the entry is among the calculators")
    check(categories == {c.text for c in component.iter("category")},
          "the entry and the metainfo put the program in the same categories")

    # The window as it runs: its title, its class and its size.
    title, window_class, size = running_window(os.path.join(root, "usr/bin", program))
    check(entry.get("StartupWMClass") == window_class,
          f"StartupWMClass is the window's class, {window_class}")
    check(entry.get("Name") == title and component.findtext("name") == title,
          f"the entry and the metainfo give the program the window's title, {title}")
    display = component.find("requires/display_length")
    check(display is not None and display.get("compare") == "ge"
          and display.get("side") == "longest" and display.text == str(max(size)),
          f"the metainfo asks for a display as long as the window, {max(size)} px")

    # Italian first: the window speaks only Italian, so the menu does too.
    localised = {m[1] for key in entry for m in [re.match(r".*\[(\w+)\]$", key)] if m}
    languages = {lang.text for lang in component.iter("lang")}
    check(languages == {"it"} and localised == languages,
          f"the metainfo's languages {languages} are those of the entry {localised}")
    check(entry.get("Name[it]") == title, "the Italian menu name is the window's title")
    for key in ("GenericName", "Comment", "Keywords"):
        check(entry.get(f"{key}[it]") not in (None, "", entry.get(key)),
              f"{key} has an Italian text of its own")
    summaries = {s.get(XML_LANG): s.text for s in component.findall("summary")}
    for lang, key in ((None, "Comment"), ("it", "Comment[it]")):
        check(summaries.get(lang) and entry.get(key, "").startswith(summaries[lang]),
              f"{key} goes on from the metainfo's summary in the same language")
    stated = {e.get(XML_LANG) for e in component.iter() if e.get(XML_LANG)}
    check(stated <= languages, f"every translated text is in a listed language: {stated}")
    controls = {c.text for c in component.iter("control")}
    check(controls == {"pointing", "keyboard"},
          f"the metainfo says the window is used with a mouse and the keyboard: {controls}")

    # Version and licence from the project.
    news_version, news_date = newest_news(news)
    release = component.find("releases/release")
    check(release is not None and release.get("version") == version == news_version
          == package_version, f"the newest release is the project's version {version}, "
          f"as NEWS ({news_version}) and the package ({package_version}) have it")
    check(release is not None and release.get("date") == news_date,
          f"the newest release has NEWS's date, {news_date}")
    licences = read_copyright(os.path.join(share, "doc/zeltrovan/copyright"))
    project_licence = licences.get("*", "")
    check(project_licence.startswith(licence_family(license_file) + "-"),
          f"the copyright file's licence {project_licence} is the LICENSE file's")
    check(component.findtext("project_license") == project_licence,
          f"the metainfo's licence is the project's, {project_licence}")
    metadata_licences = [v for k, v in licences.items()
                         if os.path.basename(k).startswith(app_id + ".metainfo.xml")]
    check(metadata_licences == [component.findtext("metadata_license")],
          "the metainfo's own licence is the one the copyright file gives it")

    # The icons: the rings on a transparent ground, in the branding's colours.
    branding = {c.text.lower() for c in component.iter("color") if c.get("type") == "primary"}
    schemes = {c.get("scheme_preference") for c in component.iter("color")}
    check(schemes == {"light", "dark"}, "the branding has a colour for light and dark schemes")
    pngs = [i for i in icons if i.endswith(".png")]
    check(len(pngs) >= 3, f"the icons come in fixed sizes too: {len(pngs)}")
    largest = max(pngs, key=lambda png: int(re.search(r"/(\d+)x\1/", png)[1]))
    for png in pngs:
        name = os.path.relpath(png, share)
        rows = read_png(png)
        side = int(re.search(r"/(\d+)x\1/", png)[1])
        check(len(rows) == side and all(len(row) == side for row in rows),
              f"{name} is {side} px square")
        corners = [rows[y][x][3] for y in (0, -1) for x in (0, -1)]
        check(corners == [0] * 4, f"{name} has transparent corners: alpha {corners}")
        opaque = [p for row in rows for p in row if p[3] == 255]
        check(len(opaque) > side * side // 2, f"{name} is mostly opaque: {len(opaque)} pixels")
        if png == largest:
            # Small sizes blend the narrow rings; the largest shows their colours.
            counts = {}
            for p in opaque:
                counts[hex_colour(p)] = counts.get(hex_colour(p), 0) + 1
            commonest = set(sorted(counts, key=counts.get, reverse=True)[:2])
            check(commonest == branding,
                  f"{name} is drawn in the branding's colours {branding}: {commonest}")
        middle = rows[side // 2]
        seen = ""
        for p in middle:
            ring = ("R" if p[0] >= 200 and p[1] <= 60 and p[2] <= 60 else
                    "Y" if p[0] >= 200 and p[1] >= 200 and p[2] <= 60 else "")
            if ring and p[3] == 255 and not seen.endswith(ring):
                seen += ring
        check(seen == "RYRYRYRYR", f"{name} shows red and yellow rings round a red centre: {seen}")

    # Distributions want no library search path of the program's own.
    dynamic = subprocess.run(["readelf", "-d", os.path.join(root, "usr/bin", program)],
                             capture_output=True, text=True, check=True).stdout
    paths = re.findall(r"\((RPATH|RUNPATH)\).*", dynamic)
    check(not paths, f"the installed program has no RPATH or RUNPATH: {paths}")


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as scratch:
        main(scratch, *sys.argv[1:5])
    print(f"{len(failures)} failed" if failures else "all passed")
    sys.exit(1 if failures else 0)
