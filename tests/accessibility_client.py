"""What the accessibility bus tests share: the program started with accessibility on,
found on the bus and stopped, and its windows and controls looked up."""

import contextlib
import os
import subprocess

import pyatspi


@contextlib.contextmanager
def running(program_path, source_dir):
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([program_path], cwd=source_dir, env=environment,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        yield program
    finally:
        program.terminate()
        try:
            program.wait(5)
        except subprocess.TimeoutExpired:
            program.kill()


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Project1" and app.childCount > 0:
            return app
    return None


def windows(app):
    return {window.name: window for window in app if window is not None}


def role_of(accessible):
    role = accessible.getRoleName()
    return "push button" if role == "button" else role  # AT-SPI 2.56 renamed it


def find(root, role, name):
    if root is None:
        return None
    for child in root:
        if child is None:
            continue
        if role_of(child) == role and child.name == name:
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def action_names(accessible):
    actions = accessible.queryAction()
    return [actions.getName(i) for i in range(actions.nActions)]
