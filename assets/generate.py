#!/usr/bin/python3
"""Generates the game's asset tree.

    /usr/bin/python3 assets/generate.py OUTDIR [-j N]

Every module named in assets/gen/__init__.py supplies jobs (assets/gen/job.py).
A job runs only when its stamp in OUTDIR/.stamps/ is stale or one of its outputs
is missing. Each job builds into a private scratch folder; its outputs are then
renamed into place, so an interrupted run never leaves a partial file behind that
a later run would take as done. OUTDIR/.complete is touched after a run in which
every module loaded and every job succeeded.
"""
import argparse
import hashlib
import importlib
import multiprocessing
import os
import shutil
import sys
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
# Modules may import themselves either as `assets.gen.x` or as `gen.x`.
for p in (REPO, HERE):
    if p not in sys.path:
        sys.path.insert(0, p)

DRIVER_VERSION = "1"
STAMP_DIR = ".stamps"
SCRATCH_DIR = ".scratch"
COMPLETE = ".complete"
MANIFEST = "outputs"  # in STAMP_DIR: every output of the last complete run

# The job list, set before the pool forks so workers find it by index.
_JOBS = []


def _file_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def job_stamp(job, base):
    h = hashlib.sha256()
    h.update(base)
    for text in (job.name, job.key):
        h.update(text.encode("utf-8"))
        h.update(b"\0")
    for src in job.sources:
        h.update(src.encode("utf-8"))
        h.update(b"\0")
        try:
            h.update(_file_bytes(src))
        except OSError:
            h.update(b"<missing>")
        h.update(b"\0")
    return h.hexdigest()


def stamp_path(outdir, job):
    return os.path.join(outdir, STAMP_DIR, hashlib.sha256(job.name.encode("utf-8")).hexdigest()[:32])


def is_current(outdir, job, stamp):
    try:
        with open(stamp_path(outdir, job), encoding="utf-8") as f:
            if f.read().strip() != stamp:
                return False
    except OSError:
        return False
    return all(os.path.isfile(os.path.join(outdir, o)) for o in job.outputs)


def _run_one(args):
    """Worker: builds job `index` in a scratch folder, then moves its outputs into place."""
    index, outdir, stamp = args
    job = _JOBS[index]
    scratch = os.path.join(outdir, SCRATCH_DIR, "%d-%d" % (index, os.getpid()))
    t0 = time.monotonic()
    try:
        shutil.rmtree(scratch, ignore_errors=True)
        os.makedirs(scratch)
        job.build(scratch)
        declared = set(job.outputs)
        written = set()
        for dirpath, _dirs, files in os.walk(scratch):
            for fn in files:
                written.add(os.path.relpath(os.path.join(dirpath, fn), scratch).replace(os.sep, "/"))
        missing = sorted(declared - written)
        extra = sorted(written - declared)
        if missing:
            raise RuntimeError("did not write declared output(s): %s" % ", ".join(missing))
        if extra:
            raise RuntimeError("wrote undeclared file(s): %s" % ", ".join(extra))
        for rel in job.outputs:
            dst = os.path.join(outdir, rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            os.replace(os.path.join(scratch, rel), dst)
        sp = stamp_path(outdir, job)
        tmp = sp + ".tmp%d" % os.getpid()
        with open(tmp, "w", encoding="utf-8") as f:
            f.write(stamp + "\n")
        os.replace(tmp, sp)
        return index, None, time.monotonic() - t0
    except BaseException:  # report everything, including a KeyboardInterrupt in a worker
        return index, traceback.format_exc(), time.monotonic() - t0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def load_jobs(module_names):
    jobs, failures = [], []
    for name in module_names:
        try:
            mod = importlib.import_module("assets.gen." + name)
            got = list(mod.jobs())
        except Exception:
            print("warning: generator module '%s' failed to load; its assets are skipped:\n%s"
                  % (name, traceback.format_exc().rstrip()), file=sys.stderr)
            failures.append(name)
            continue
        jobs.extend(got)
    return jobs, failures


def check_jobs(jobs):
    problems = []
    names, owners = set(), {}
    for job in jobs:
        if job.name in names:
            problems.append("duplicate job name '%s'" % job.name)
        names.add(job.name)
        for o in job.outputs:
            if o in owners:
                problems.append("output '%s' claimed by '%s' and '%s'" % (o, owners[o], job.name))
            owners[o] = job.name
            if o.startswith("/") or ".." in o.split("/"):
                problems.append("job '%s': output '%s' is not inside the asset root" % (job.name, o))
    return problems


def main(argv=None):
    ap = argparse.ArgumentParser(description="Generate the asset tree.")
    ap.add_argument("outdir")
    ap.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1)
    args = ap.parse_args(argv)
    outdir = os.path.abspath(args.outdir)
    t_start = time.monotonic()

    os.makedirs(os.path.join(outdir, STAMP_DIR), exist_ok=True)
    try:
        os.remove(os.path.join(outdir, COMPLETE))
    except FileNotFoundError:
        pass
    shutil.rmtree(os.path.join(outdir, SCRATCH_DIR), ignore_errors=True)

    gen = importlib.import_module("assets.gen")
    jobs, module_failures = load_jobs(gen.MODULES)
    problems = check_jobs(jobs)
    if problems:
        for p in problems:
            print("error: " + p, file=sys.stderr)
        return 1

    base = hashlib.sha256()
    base.update(DRIVER_VERSION.encode())
    base.update(_file_bytes(os.path.abspath(__file__)))
    base.update(_file_bytes(os.path.join(HERE, "gen", "job.py")))
    base = base.digest()

    global _JOBS
    _JOBS = jobs
    stamps = [job_stamp(j, base) for j in jobs]
    todo = [i for i, j in enumerate(jobs) if not is_current(outdir, j, stamps[i])]
    total = len(jobs)
    skipped = total - len(todo)
    failed = []
    width = len(str(total))
    done = skipped
    if todo:
        ctx = multiprocessing.get_context("fork")
        with ctx.Pool(max(1, min(args.jobs, len(todo)))) as pool:
            for index, err, secs in pool.imap_unordered(_run_one, [(i, outdir, stamps[i]) for i in todo]):
                done += 1
                name = jobs[index].name
                if err:
                    failed.append(name)
                    print("[%*d/%d] FAILED %s\n%s" % (width, done, total, name, err.rstrip()), file=sys.stderr)
                else:
                    print("[%*d/%d] %s (%.2f s)" % (width, done, total, name, secs), flush=True)
    shutil.rmtree(os.path.join(outdir, SCRATCH_DIR), ignore_errors=True)

    elapsed = time.monotonic() - t_start
    print("assets: %d jobs, %d built, %d up to date, %d failed, %.1f s"
          % (total, len(todo) - len(failed), skipped, len(failed), elapsed))
    if failed or module_failures:
        if failed:
            print("error: failed job(s): %s" % ", ".join(failed), file=sys.stderr)
        if module_failures:
            print("error: module(s) not loaded: %s" % ", ".join(module_failures), file=sys.stderr)
        return 1
    removed = prune(outdir, jobs)
    if removed:
        print("assets: removed %d file(s) that no job makes any more" % removed)
    with open(os.path.join(outdir, COMPLETE), "w", encoding="utf-8"):
        pass
    return 0


def prune(outdir, jobs):
    """Deletes outputs that an earlier run made but no job makes any more (renamed or removed
    assets), and stale stamps. Only files listed in the previous run's manifest are touched.
    Called only after a run in which every module loaded, so nothing live is lost."""
    manifest = os.path.join(outdir, STAMP_DIR, MANIFEST)
    now = sorted({o for j in jobs for o in j.outputs})
    try:
        with open(manifest, encoding="utf-8") as f:
            before = [line.rstrip("\n") for line in f if line.strip()]
    except OSError:
        before = []
    removed = 0
    for rel in sorted(set(before) - set(now)):
        path = os.path.join(outdir, rel)
        if os.path.isfile(path):
            os.remove(path)
            removed += 1
            d = os.path.dirname(path)
            while d != outdir and os.path.isdir(d) and not os.listdir(d):
                os.rmdir(d)
                d = os.path.dirname(d)
    live = {os.path.basename(stamp_path(outdir, j)) for j in jobs} | {MANIFEST}
    for fn in os.listdir(os.path.join(outdir, STAMP_DIR)):
        if fn not in live:
            os.remove(os.path.join(outdir, STAMP_DIR, fn))
    tmp = manifest + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("".join(rel + "\n" for rel in now))
    os.replace(tmp, manifest)
    return removed


if __name__ == "__main__":
    sys.exit(main())
