"""Asset generators. Each module listed here exposes `jobs() -> list[Job]`."""

MODULES = ["pictures", "sounds", "fonts", "particles"]
