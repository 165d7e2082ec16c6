#!/usr/bin/env python3
"""A small client for the program's test driver socket (TESMAR_TEST_DRIVER).

Starts nothing itself: `Program` makes a program folder with tesmar-newdb, starts the test
executable tesmar-testdrive (the installed tesmar has no driver) and sends it JSON-line
commands, one reply per command.
"""
import json
import os
import socket
import subprocess
import tempfile
import time

ADMIN_USER = "owner"
ADMIN_PASSWORD = "Day-1 pass"


class DriverError(RuntimeError):
    pass


class Program:
    def __init__(self, tesmar, newdb, folder=None, platform="offscreen", skip_splash=False):
        self.folder = folder or tempfile.mkdtemp(prefix="tesmar-")
        subprocess.run([newdb, self.folder], input=f"{ADMIN_USER}\n{ADMIN_PASSWORD}\n",
                       text=True, check=True, capture_output=True)
        self.socket_path = os.path.join(self.folder, "driver.sock")
        env = dict(os.environ, TESMAR_HOME=self.folder, TESMAR_TEST_DRIVER=self.socket_path,
                   HOME=self.folder, XDG_CONFIG_HOME=os.path.join(self.folder, "config"),
                   LC_ALL="en_US.UTF-8", TESMAR_TEST_PRINT_DIR=self.folder)
        if platform:
            env["QT_QPA_PLATFORM"] = platform
        if skip_splash:
            env["TESMAR_SKIP_SPLASH"] = "1"
        self.process = subprocess.Popen([tesmar], env=env, cwd=self.folder)
        self.sock = None
        for _ in range(200):
            try:
                s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                s.connect(self.socket_path)
                self.sock = s
                break
            except OSError:
                if self.process.poll() is not None:
                    break
                time.sleep(0.05)
        if self.sock is None:
            raise DriverError("the driver socket never answered")
        self.sock.settimeout(15)
        self.stream = self.sock.makefile("rwb")

    def send(self, **command):
        self.stream.write(json.dumps(command).encode() + b"\n")
        self.stream.flush()
        line = self.stream.readline()
        if not line:
            raise DriverError("the program closed the socket")
        return json.loads(line)

    def must(self, **command):
        reply = self.send(**command)
        if not reply.get("ok"):
            raise DriverError(f"{command}: {reply.get('error')}")
        if command.get("cmd") in ("click", "trigger", "close", "call"):
            self.send(cmd="sync")
        return reply

    def click(self, target, window=None):
        return self.must(cmd="click", target=target, **({"window": window} if window else {}))

    def type(self, target, text, window=None):
        return self.must(cmd="type", target=target, text=text,
                         **({"window": window} if window else {}))

    def choose(self, target, text, window=None):
        return self.must(cmd="choose", target=target, text=text,
                         **({"window": window} if window else {}))

    def trigger(self, action):
        return self.must(cmd="trigger", target=action)

    def call(self, target, method, times=1, window=None):
        return self.must(cmd="call", target=target, method=method, times=times,
                         **({"window": window} if window else {}))

    def read(self, target, window=None):
        return self.must(cmd="read", target=target, **({"window": window} if window else {}))

    def close(self, target):
        return self.must(cmd="close", target=target)

    def grab(self, target, file):
        return self.must(cmd="grab", target=target, file=file)

    def windows(self):
        return [w["name"] for w in self.must(cmd="windows")["windows"]]

    def messages(self):
        return [m["text"] for m in self.must(cmd="messages")["messages"]]

    def wait_for_window(self, name, seconds=10):
        end = time.time() + seconds
        while time.time() < end:
            if name in self.windows():
                return
            time.sleep(0.05)
        raise DriverError(f"window {name} never showed")

    def quit(self):
        try:
            self.send(cmd="quit")
        except (DriverError, OSError):
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
