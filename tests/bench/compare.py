#!/usr/bin/python3
"""Puts imaging_bench's medians (Google Benchmark JSON) beside Pillow's and prints ratios.
usage: compare.py <imaging_bench.json> <pillow.json>"""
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


if __name__ == "__main__":
    main()
