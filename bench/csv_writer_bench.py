#!/usr/bin/env python3
# Python's csv.writer writing the rows of a CSV file the export made: the
# rows are read first (not timed), then written to a new file, median of
# RUNS. Prints the medians of the wall and the processor time in ms and
# whether the bytes came out the same.
# Run: csv_writer_bench.py EXPORTED.csv OUT.csv [RUNS]
import csv
import statistics
import sys
import time

source, out = sys.argv[1], sys.argv[2]
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
with open(source, newline='', encoding='utf-8', errors='surrogateescape') as f:
    rows = list(csv.reader(f))
times, cpu = [], []
for _ in range(runs):
    start, cpu_start = time.perf_counter(), time.process_time()
    with open(out, 'w', newline='', encoding='utf-8', errors='surrogateescape') as f:
        csv.writer(f).writerows(rows)
    times.append((time.perf_counter() - start) * 1000)
    cpu.append((time.process_time() - cpu_start) * 1000)
with open(source, 'rb') as a, open(out, 'rb') as b:
    same = a.read() == b.read()
print(f"{statistics.median(times):.1f} {statistics.median(cpu):.1f} {'same' if same else 'different'}")
