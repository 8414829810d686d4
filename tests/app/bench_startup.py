#!/usr/bin/env python3
"""Start-up time of the real program (a benchmark, not a test).

Measures, over several runs, the time from process start to
  - the "MCP_PORT=" line in headless mode, and
  - the first painted frame of the main window under the offscreen platform
    (the first "Flushing ... of MainWindow(" line of Qt's painting log).

Usage: bench_startup.py <path to pinwright> [runs] [chip database folder]
Without a database folder the one beside the executable is used.
"""
import os
import socket
import statistics
import subprocess
import sys
import tempfile
import time


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def measure(exe, args, marker, env):
    start = time.perf_counter()
    proc = subprocess.Popen([exe] + args, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env)
    elapsed = None
    deadline = start + 30
    try:
        for line in proc.stderr:
            if marker in line:
                elapsed = (time.perf_counter() - start) * 1000.0
                break
            if time.perf_counter() > deadline:
                break
    finally:
        proc.kill()
        proc.wait()
    return elapsed


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    exe = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    home = tempfile.mkdtemp(prefix="pw-bench-")
    env = dict(os.environ)
    env.update({"HOME": home, "XDG_CONFIG_HOME": home + "/.config", "XDG_DATA_HOME": home + "/.local/share",
                "XDG_RUNTIME_DIR": home + "/.runtime", "PINWRIGHT_INI": home + "/pinwright.ini",
                "QT_QPA_PLATFORM": "offscreen"})
    os.makedirs(home + "/.runtime", mode=0o700, exist_ok=True)
    if len(sys.argv) > 3:
        env["PINWRIGHT_CHIPDB"] = sys.argv[3]
    else:
        env.pop("PINWRIGHT_CHIPDB", None)

    cases = [
        ("headless, to MCP_PORT=", lambda: (["--headless", "--no-recent", "--mcp-port=%d" % free_port()],
                                             b"MCP_PORT=", env)),
        ("window, to first frame", lambda: (["--no-recent", "--mcp-port=%d" % free_port()],
                                            b"of MainWindow(", dict(env, QT_LOGGING_RULES="qt.widgets.painting=true"))),
    ]
    for name, make in cases:
        times = []
        for _ in range(runs):
            args, marker, case_env = make()
            t = measure(exe, args, marker, case_env)
            if t is None:
                print("%s: marker never seen" % name)
                break
            times.append(t)
        if times:
            print("%-26s median %6.1f ms  min %6.1f ms  max %6.1f ms  (%d runs)"
                  % (name, statistics.median(times), min(times), max(times), len(times)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
