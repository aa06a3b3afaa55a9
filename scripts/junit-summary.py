#!/usr/bin/env python3
"""Summarises a CTest JUnit file: the slowest tests, the skipped suites and cases with their
reasons, and the failed tests.

    junit-summary.py <file> [slowest-count]
"""
import collections
import re
import sys
import xml.etree.ElementTree as ElementTree

CASE_SKIPPED = re.compile(r"^\[ CASE SKIPPED \] (\S+): (.*)$", re.MULTILINE)
ALL_SKIPPED = "[ ALL CASES SKIPPED ]"


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    slowest = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    try:
        tests = ElementTree.parse(sys.argv[1]).getroot().iter("testcase")
    except (OSError, ElementTree.ParseError) as error:
        print(f"junit-summary: cannot read {sys.argv[1]}: {error}", file=sys.stderr)
        return 1

    times = []
    skipped_suites = []
    reasons = collections.defaultdict(list)
    failed = []
    for test in tests:
        name = test.get("name", "?")
        times.append((float(test.get("time", "0") or 0), name))
        output = test.findtext("system-out") or ""
        if test.get("status") == "fail":
            failed.append(name)
        if ALL_SKIPPED in output or test.find("skipped") is not None:
            skipped_suites.append(name)
        for case, reason in CASE_SKIPPED.findall(output):
            reasons[reason].append(case)

    print(f"test.sh: slowest {min(slowest, len(times))} of {len(times)} tests:")
    for seconds, name in sorted(times, reverse=True)[:slowest]:
        print(f"  {seconds:8.2f} s  {name}")
    cases = sum(len(names) for names in reasons.values())
    print(f"test.sh: {cases} cases skipped, {len(skipped_suites)} whole tests skipped")
    for reason, names in sorted(reasons.items(), key=lambda item: -len(item[1])):
        print(f"  {len(names):4d}  {reason}")
        for case in names[:3]:
            print(f"          {case}")
        if len(names) > 3:
            print(f"          ... and {len(names) - 3} more")
    for name in skipped_suites:
        print(f"  skipped test: {name}")
    if failed:
        print(f"test.sh: {len(failed)} tests failed: {' '.join(failed)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
