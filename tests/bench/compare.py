#!/usr/bin/python3
"""Puts imaging_bench's timings (Google Benchmark JSON) beside Pillow's and prints the
medians and ratios; then, when given, the Windows build's JPEG timings beside raw
libjpeg-turbo in the same build, the end-to-end process timings beside vips and convert,
and the capture timings.  The two in-process sides ran in alternating rounds: each median
is over the samples of all rounds, so that a slow spell of a shared machine weighs on
both sides alike.
usage: compare.py --ours <json>... --pillow <json>... [--windows <json>] [--e2e <json>]
                  [--capture <jsonl>]"""
import argparse
import json
import statistics


def ours(paths):
    samples = {}
    for path in paths:
        for b in json.load(open(path))["benchmarks"]:
            if b.get("run_type") == "iteration":
                name = b["run_name"].replace("/real_time", "")
                samples.setdefault(name, []).append(b["real_time"])
                if "png_bytes" in b:  # a size, not a time
                    samples.setdefault("png_bytes/" + name.split("/")[1], []).append(b["png_bytes"])
    return {name: statistics.median(times) for name, times in samples.items()}


def pillow(paths):
    samples = {}
    for path in paths:
        for name, times in json.load(open(path)).items():
            samples.setdefault(name, []).extend(times)
    return {name: statistics.median(times) for name, times in samples.items()}


def main():
    args = argparse.ArgumentParser()
    args.add_argument("--ours", nargs="+", required=True)
    args.add_argument("--pillow", nargs="+", required=True)
    args.add_argument("--windows")
    args.add_argument("--e2e")
    args.add_argument("--capture")
    a = args.parse_args()
    k = ours(a.ours)
    p = pillow(a.pillow)
    print("%-28s %10s %10s %10s %12s %14s" % ("operation", "kelvora ms", "pillow ms", "ratio", "x memcpy", "x libjpeg raw"))
    for name in sorted(k, key=lambda n: (n.split("/")[1], n)):
        op, size = name.split("/")
        if op == "png_bytes":
            pil = p.get(name)
            if pil:
                print("%-28s %10.0f %10.0f %10.3f   (file sizes in bytes)" % (name, k[name], pil, k[name] / pil))
            continue
        memcpy = k.get("memcpy/" + size)
        raw = k.get("libjpeg_raw_%s/%s" % (op.split("_")[-1], size)) if op.startswith("jpeg") else None
        pil = p.get(name)
        print("%-28s %10.2f %10s %10s %12s %14s" % (
            name, k[name], "%.2f" % pil if pil else "-", "%.2f" % (k[name] / pil) if pil else "-",
            "%.1f" % (k[name] / memcpy) if memcpy else "-", "%.2f" % (k[name] / raw) if raw else "-"))
    if a.windows:
        windows_jpeg(a.windows)
    if a.e2e:
        end_to_end(a.e2e)
    if a.capture:
        capture(a.capture)


def windows_jpeg(path):
    w = json.load(open(path))
    print("\nWindows build under Wine (jpeg_bench.exe, same machine and run)")
    print("%-28s %10s %10s %14s" % ("operation", "kelvora ms", "raw ms", "x libjpeg raw"))
    for name in sorted(w):
        if name.startswith("jpeg_"):
            op, size = name.split("/")
            raw = w["libjpeg_raw_%s/%s" % (op.split("_")[-1], size)]
            print("%-28s %10.2f %10.2f %14.2f" % (name, w[name], raw, w[name] / raw))


def end_to_end(path):
    e = json.load(open(path))
    print("\nEnd to end, one process per file (ms; ratio is kvimg/peer)")
    print("%-24s %9s %9s %9s %10s %10s" % ("operation", "kvimg", "vips", "convert", "x vips", "x convert"))
    for name in sorted(e, key=lambda n: (n.split("/")[1], n)):
        t = e[name]
        cell = lambda tool: "%.1f" % t[tool] if tool in t else "-"
        ratio = lambda tool: "%.2f" % (t["kvimg"] / t[tool]) if tool in t else "-"
        print("%-24s %9s %9s %9s %10s %10s" % (name, cell("kvimg"), cell("vips"), cell("convert"),
                                              ratio("vips"), ratio("convert")))


def capture(path):
    print("\nCapture under Wine: click on Iniciar to the preview shown, less the 333 ms wait (ms),")
    print("beside import -window root writing a BMP of the same screen; peak private memory (MB)")
    print("(two monitors: every screen, beside the primary's capture in the same run and import of the X screen)")
    print("%-34s %9s %9s %9s %8s %12s %12s" % ("kind and screen", "kelvora", "fastest", "import", "ratio", "peak 1 cap", "peak 10 caps"))
    for line in open(path):
        c = json.loads(line)
        print("%-34s %9.1f %9.1f %9.1f %8.2f %12.1f %12.1f" % (
            c.get("kind", "Pantalla completa") + " " + c["screen"], c["capture_ms_median"], c["capture_ms_min"],
            c["import_ms_median"], c["capture_ms_median"] / c["import_ms_median"], c["peak_mb_after_1"],
            c["peak_mb_after_10"]))
        if "one_monitor_ms_median" in c:
            print("%-34s %9.2f" % ("  every screen / the primary alone", c["capture_ms_median"] / c["one_monitor_ms_median"]))


if __name__ == "__main__":
    main()
