#!/usr/bin/env python3
"""compare.py's report on runs that failed, without a run of the comparison."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import compare  # noqa: E402


class ReportOfFailures(unittest.TestCase):
    def test_only_method_failed_its_check_writes_the_report_without_a_chart(self):
        method = compare.Method("peer", "a peer", lambda t: ["true"], output="peer.bin")
        reason = "wrote other values than the project's conversion"
        with tempfile.TemporaryDirectory() as scratch:
            out = Path(scratch)
            table = compare.Table("random1", 1, out / "random1-1MB.txt")
            table.path.write_text("a\n1\n")
            (out / "compare.png").write_bytes(b"an earlier run's chart")
            failed = {(method.name, table.name): reason}
            rows = compare.summarise([method], [table], {}, failed)
            compare.write_report(out, ["# Heading\n"], [method], [table], rows, {}, failed, "a machine", [])
            report = (out / "compare.md").read_text()
            self.assertFalse((out / "compare.png").exists())
        self.assertIn("| random1 1 MB | failed |", report)
        self.assertIn(f"- random1 1 MB, a peer: {reason}\n", report)
        self.assertNotIn("compare.png", report)


if __name__ == "__main__":
    unittest.main()
