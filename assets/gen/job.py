"""One unit of asset generation.

Every generator module under assets/gen/ exposes `jobs() -> list[Job]`; the driver
(assets/generate.py) runs them in parallel, skips those whose stamp is current, and
reports progress.
"""
from dataclasses import dataclass, field
from typing import Callable, List


@dataclass
class Job:
    name: str                      # unique, e.g. "picture mainscene/5.png"
    outputs: List[str]             # paths relative to the asset root
    build: Callable[[str], None]   # build(root) writes every output; picklable (top-level function or functools.partial)
    sources: List[str] = field(default_factory=list)  # absolute paths whose bytes decide when the job reruns
    key: str = ""                  # extra text folded into the stamp (parameters that change the output)
