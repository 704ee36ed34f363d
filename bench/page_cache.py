"""Files read into the page cache before a timed run, shared by the
benchmark scripts."""

import functools
import os
import shutil
import subprocess


def read_through(path):
    """Reads a file once so that the page cache holds it."""
    with open(path, "rb", buffering=0) as stream:
        while stream.read(16 << 20):
            pass


@functools.cache
def program_files(program):
    """The program's file and the shared libraries that it loads, as ldd lists them."""
    path = shutil.which(program)
    if not path:
        return []
    listed = subprocess.run(["ldd", path], capture_output=True, text=True).stdout
    return [path, *(word for word in listed.split() if word.startswith("/") and os.path.isfile(word))]
