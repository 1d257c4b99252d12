#!/usr/bin/python3
"""Puts imaging_bench's medians (Google Benchmark JSON) beside Pillow's and prints ratios;
then, when given, the Windows build's JPEG timings beside raw libjpeg-turbo in the same
build, and the end-to-end process timings beside vips and convert.
usage: compare.py <imaging_bench.json> <pillow.json> [<windows jpeg.json> [<end_to_end.json> [<capture.jsonl>]]]"""
import json
import sys


def ours(path):
    data = json.load(open(path))
    out = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median":
            out[b["run_name"].replace("/real_time", "")] = b["real_time"]
    return out


def main():
    k = ours(sys.argv[1])
    p = json.load(open(sys.argv[2]))
    print("%-28s %10s %10s %10s %12s %14s" % ("operation", "kelvora ms", "pillow ms", "ratio", "x memcpy", "x libjpeg raw"))
    for name in sorted(k, key=lambda n: (n.split("/")[1], n)):
        op, size = name.split("/")
        memcpy = k.get("memcpy/" + size)
        raw = k.get("libjpeg_raw_%s/%s" % (op.split("_")[-1], size)) if op.startswith("jpeg") else None
        pil = p.get(name)
        print("%-28s %10.2f %10s %10s %12s %14s" % (
            name, k[name], "%.2f" % pil if pil else "-", "%.2f" % (k[name] / pil) if pil else "-",
            "%.1f" % (k[name] / memcpy) if memcpy else "-", "%.2f" % (k[name] / raw) if raw else "-"))
    if len(sys.argv) > 3:
        windows_jpeg(sys.argv[3])
    if len(sys.argv) > 4:
        end_to_end(sys.argv[4])
    if len(sys.argv) > 5:
        capture(sys.argv[5])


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
    print("%-12s %9s %9s %9s %8s %12s %12s" % ("screen", "kelvora", "fastest", "import", "ratio", "peak 1 cap", "peak 10 caps"))
    for line in open(path):
        c = json.loads(line)
        print("%-12s %9.1f %9.1f %9.1f %8.2f %12.1f %12.1f" % (
            c["screen"], c["capture_ms_median"], c["capture_ms_min"], c["import_ms_median"],
            c["capture_ms_median"] / c["import_ms_median"], c["peak_mb_after_1"], c["peak_mb_after_10"]))


if __name__ == "__main__":
    main()
