"""examples/python run as a user runs them: with this interpreter, no display and no
QT_QPA_PLATFORM."""

import os
import subprocess
import sys

import pytest

from conftest import BINDING, EXAMPLES

PYTHON_EXAMPLES = EXAMPLES / "python"


def run(script, *args, cwd, **extra_env):
    env = {name: value for name, value in os.environ.items()
           if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(extra_env)
    return subprocess.run([sys.executable, str(PYTHON_EXAMPLES / script), *args], cwd=cwd,
                          env=env, capture_output=True, text=True, timeout=60)


def test_host_renders_its_dialog_without_a_display(tmp_path):
    out = tmp_path / "host.png"
    done = run("host.py", "--screenshot", str(out), cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    assert out.stat().st_size > 0
    assert done.stdout.strip() == f"{out}: 420x295"
    assert "warning:" not in done.stderr


def test_host_reports_a_file_that_does_not_load(tmp_path):
    broken = tmp_path / "broken.xml"
    broken.write_text("<ui/>")
    done = run("host.py", str(broken), cwd=tmp_path)
    assert done.returncode == 1
    assert f"{broken}:1:1: warning: " in done.stderr and "[wrong-root]" in done.stderr


@pytest.mark.skipif(BINDING != "qorvex", reason="the ten-line host is written for PyQt6")
def test_ten_line_host_says_why_its_file_did_not_load(tmp_path):
    # The README's host, run where there is no ui/main.xml (it only starts the event loop
    # when the file loads, so this is the path a test can finish). Like any Qt program
    # that shows a window it needs a display, here the offscreen one.
    done = run("hello.py", cwd=tmp_path, QT_QPA_PLATFORM="offscreen")
    assert done.returncode == 1
    assert "main.xml: ui/main.xml:0:0: warning: no such file [file-unreadable]" in done.stderr


def test_due_date_registers_its_tag_and_form_and_loads_into_its_panel(tmp_path):
    done = run("duedate.py", cwd=tmp_path)
    assert done.returncode == 0, done.stderr
    assert done.stdout.splitlines() == ["due date from the UI file: 2026-12-24",
                                        "due date now 2026-12-25"]
    assert "warning:" not in done.stderr
