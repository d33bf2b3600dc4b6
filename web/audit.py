#!/usr/bin/python3
"""Lighthouse's audit of the browser build with its mobile preset: the category scores
against their goals, and what each category found wanting.

    audit.py BUILD_WEB LIGHTHOUSE

LIGHTHOUSE is the lighthouse program (scripts/setup.sh web-audit installs it). The page is
served as a web host would (compressed, web/slow_server.py at full speed) and audited in
the Chromium the browser tests use. Exits non-zero when a goal is missed.
"""
import json
import shutil
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import slow_server  # noqa: E402

GOALS = {"performance": 90, "accessibility": 90, "best-practices": 95}
CHROME_FLAGS = "--headless=new --no-sandbox --use-angle=swiftshader --enable-unsafe-swiftshader --disable-dev-shm-usage"


def main(folder, lighthouse):
    server, url = slow_server.serve(os.path.abspath(folder), 1000, 0)
    try:
        with tempfile.TemporaryDirectory(prefix="wardmedic-audit-") as tmp:
            report = os.path.join(tmp, "report.json")
            run = subprocess.run(["/usr/bin/node", lighthouse, url + "index.html", "--quiet", "--output=json",
                                  f"--output-path={report}", "--chrome-path=/usr/bin/chromium",
                                  f"--chrome-flags={CHROME_FLAGS}",
                                  "--only-categories=" + ",".join(GOALS)],
                                 capture_output=True, text=True, timeout=300)
            if run.returncode != 0 or not os.path.exists(report):
                print(run.stderr[-2000:], file=sys.stderr)
                return 2
            with open(report) as f:
                lhr = json.load(f)
            if os.environ.get("WARDMEDIC_AUDIT_REPORT"):
                shutil.copy(report, os.environ["WARDMEDIC_AUDIT_REPORT"])
    finally:
        server.shutdown()
    met = True
    for name, goal in GOALS.items():
        category = lhr["categories"][name]
        score = round(100 * (category["score"] or 0))
        met = met and score >= goal
        print(f"web-audit-{name}: {score}  (goal >= {goal})")
        for ref in category["auditRefs"]:
            audit = lhr["audits"][ref["id"]]
            shown_always = name == "performance" and ref["weight"] > 0  # the measured times
            if shown_always or (ref["weight"] > 0 and audit["score"] is not None and audit["score"] < 0.9):
                shown = audit.get("displayValue", "")
                print(f"    {audit['title']}{': ' + shown if shown else ''}")
    element = lhr["audits"].get("largest-contentful-paint-element", {}).get("details", {}).get("items", [])
    if element and element[0].get("items"):
        print("    the largest paint: " + element[0]["items"][0].get("node", {}).get("snippet", "?"))
    long_tasks = lhr["audits"].get("long-tasks", {}).get("details", {}).get("items", [])
    for t in long_tasks[:5]:
        print(f"    long task {t.get('duration', 0):.0f} ms at {t.get('startTime', 0):.0f} ms: {t.get('url', '')}")
    print("Goals %s." % ("met" if met else "NOT met"))
    return 0 if met else 1


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
