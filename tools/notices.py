#!/usr/bin/env python3
"""The notices of the libraries linked into kelvora.exe, from the linker's map.

  notices.py make  MAP DEPS OUT   writes OUT: each library whose archives the link took,
                                  with its version and its licence text as its source
                                  package gives it
  notices.py check MAP DEPS OUT   fails when an archive the link took has no notice in OUT

Archives of this build's own targets are the program's (under LICENSE). Archives built
into DEPS (scripts/mingw-deps.sh) come from Debian's source packages, unpacked there with
their debian/copyright. Any other archive belongs to an installed Debian package, whose
copyright file and version the package system gives.
"""
import os
import re
import subprocess
import sys

# The archives scripts/mingw-deps.sh builds, by the Debian source package they come from.
FROM_SOURCE = {
    "libjpeg.a": "libjpeg-turbo",
    "libspng_static.a": "libspng",
    "libspng.a": "libspng",
    "libdeflate.a": "libdeflate",
    "libagg.a": "agg",
    "libgif.a": "giflib",
    "libwebp.a": "libwebp",
    "libwebpmux.a": "libwebp",
    "libwebpdemux.a": "libwebp",
    "libwebpdecoder.a": "libwebp",
    "libopenh264.a": "openh264",
    "libavformat.a": "ffmpeg",
    "libavcodec.a": "ffmpeg",
    "libavutil.a": "ffmpeg",
}

# What a library's licence asks of a program linked with it statically, said beside its
# notice, with the licence's text where its copyright file only names it.
OBLIGATIONS = {
    "ffmpeg": ("Only ffmpeg's libavformat (its MP4 muxer), libavcodec and libavutil are linked, built\n"
               "with no GPL part, under the GNU Lesser General Public License 2.1 or later. They are\n"
               "linked statically: Kelvora's whole source, under its MIT licence, and the script that\n"
               "builds them from Debian's unchanged ffmpeg source package (scripts/mingw-deps.sh, with\n"
               "the options it gives) are public, so that anyone may build kelvora.exe again with a\n"
               "changed version of these libraries.",
               "/usr/share/common-licenses/LGPL-2.1"),
}


def archives(map_path):
    """The archives the linker took members from, as their real paths."""
    found = set()
    with open(map_path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("Discarded input sections") or line.startswith("Memory Configuration"):
                break
            # The archive's path (which may hold spaces), then its member in brackets.
            m = re.match(r"^(\S.*?\.a)\(", line)
            if m:
                found.add(os.path.realpath(m.group(1) if os.path.isabs(m.group(1))
                                           else os.path.join(os.path.dirname(map_path), m.group(1))))
    return sorted(found)


def from_source(deps, package):
    """Version and licence text of a Debian source package unpacked in DEPS."""
    top = os.path.join(deps, "src-" + package)
    folders = [d for d in sorted(os.listdir(top)) if os.path.isdir(os.path.join(top, d)) and d.startswith(package + "-")]
    if not folders:
        return None
    source = os.path.join(top, folders[0])
    with open(os.path.join(source, "debian", "changelog"), encoding="utf-8") as f:
        version = re.match(r"^\S+ \(([^)]+)\)", f.readline()).group(1)
    with open(os.path.join(source, "debian", "copyright"), encoding="utf-8", errors="replace") as f:
        return version, f.read()


def from_package(path):
    """Package, version and licence text of the installed Debian package owning the file."""
    try:
        owner = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return None
    package = owner.split(":", 1)[0].strip()
    version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True, text=True).stdout
    copyright_path = os.path.realpath(os.path.join("/usr/share/doc", package, "copyright"))
    if not os.path.isfile(copyright_path):
        return None
    with open(copyright_path, encoding="utf-8", errors="replace") as f:
        return package, version, f.read()


def libraries(map_path, deps, build):
    """{library: (version, licence, [archives])} and the archives found with no notice."""
    found, missing = {}, []
    deps_lib = os.path.realpath(os.path.join(deps, "prefix", "lib"))
    build = os.path.realpath(build)
    for archive in archives(map_path):
        name = os.path.basename(archive)
        if archive.startswith(deps_lib + os.sep):
            package = FROM_SOURCE.get(name)
            known = from_source(deps, package) if package else None
            if not known:
                missing.append(archive)
                continue
            version, text = known
        elif archive.startswith(build + os.sep):
            continue  # the program's own code
        else:
            known = from_package(archive)
            if not known:
                missing.append(archive)
                continue
            package, version, text = known
        entry = found.setdefault(package, (version, text, []))
        entry[2].append(name)
    return found, missing


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("make", "check"):
        sys.exit(__doc__)
    mode, map_path, deps, out = sys.argv[1:]
    build = os.path.dirname(os.path.dirname(os.path.realpath(map_path)))
    found, missing = libraries(map_path, deps, build)
    if mode == "make":
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "LICENSE"), encoding="utf-8") as f:
            own = f.read()
        # Packages of one source with one text (the compiler's C and C++ runtimes) once.
        by_text = {}
        for package in sorted(found):
            version, text, names = found[package]
            by_text.setdefault(text, []).append((package, version, names))
        with open(out, "w", encoding="utf-8", newline="\r\n") as f:
            f.write("Kelvora\n\n" + own.rstrip("\n") + "\n\n"
                    "kelvora.exe also holds the following libraries, each under its own licence, given\n"
                    "here as its Debian package gives it.\n")
            for text, packages in by_text.items():
                f.write("\n" + "=" * 78 + "\n")
                for package, version, names in packages:
                    f.write("%s %s\nLinked from: %s\n" % (package, version, ", ".join(sorted(names))))
                f.write("=" * 78 + "\n\n")
                for package, _, _ in packages:
                    if package in OBLIGATIONS:
                        f.write(OBLIGATIONS[package][0] + "\n\n")
                f.write(text.rstrip("\n") + "\n")
                for package, _, _ in packages:
                    if package in OBLIGATIONS:
                        with open(OBLIGATIONS[package][1], encoding="utf-8") as licence:
                            f.write("\n" + licence.read().rstrip("\n") + "\n")
        for archive in missing:
            print("notices: no notice for %s" % archive, file=sys.stderr)
        return
    with open(out, encoding="utf-8") as f:
        written = f.read()
    covered = set()
    for line in written.splitlines():
        if line.startswith("Linked from: "):
            covered.update(n.strip() for n in line[len("Linked from: "):].split(","))
    bad = list(missing) + [a for a in archives(map_path)
                           if not a.startswith(build + os.sep) and os.path.basename(a) not in covered]
    for archive in sorted(set(bad)):
        print("no notice for %s" % archive)
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
