#!/usr/bin/env python3
"""Drives the real exam-app over one write path and checks the data folder after disk faults
(--mode faults, with the fault shim) or after every power cut its system calls allow
(--mode crashes, from an strace record). See docs/testing-disk.md."""

import argparse
import hashlib
import itertools
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

TEMP_PREFIX = ".tmp-save-"
SKIPPED = 77
# What a power cut leaves of the bytes written since a file's last fsync.
CONTENT_CUTS = ["kept", "lost", "torn to one byte", "torn at a sector", "torn in half",
                "torn short of one byte", "zeroed"]
SECTOR = 512

# Each write path: the data it starts from (scripts played fault-free first) and the steps under
# test. "nested" makes the data folder three levels under a fresh folder, as on a first run.
NEW_PRACTICE = """tap ShowPracticeUI
wait 0.4
tap NewPractice
wait 4.5
"""
NEW_EXAM = """tap ShowExamUI
wait 0.4
tap NewExam
wait 5
tap examStart
wait 0.5
"""
ANSWER_AND_TURN = """tap Answer0
tap forward
wait 0.5
tap Answer1
tap forward
wait 0.5
"""
EVALUATE = """tap Review
wait 0.5
tap EvaluateButton
wait 0.5
tap closeResult
wait 0.5
"""
PATHS = {
    "first-run": {"nested": True, "setup": [], "steps": NEW_PRACTICE + ANSWER_AND_TURN},
    "new-practice": {"setup": [""], "steps": NEW_PRACTICE},
    "save": {"setup": [NEW_PRACTICE], "steps": """tap ShowPracticeUI
wait 0.4
tap Practice-1
wait 4.5
""" + ANSWER_AND_TURN + "tap Mark\n" + ANSWER_AND_TURN +
                 "tap Answer2\nbackground\nwait 0.3\ntap GoToStart\nwait 1\n"},
    "new-exam": {"setup": [""], "steps": NEW_EXAM + "tap Answer0\ntap forward\nwait 0.4\n"},
    "evaluate": {"setup": [NEW_EXAM + ANSWER_AND_TURN], "steps": """tap ShowExamUI
wait 0.4
tap Exam-1
wait 5
""" + EVALUATE + "tap GoToStart\nwait 1\n"},
    "retry": {"setup": [NEW_EXAM + ANSWER_AND_TURN + EVALUATE], "steps": """tap ShowExamUI
wait 0.4
tap Exam-1
wait 5
tap Review
wait 0.5
tap RetryWrong
wait 5
tap Answer0
tap forward
wait 0.5
"""},
    "delete": {"setup": [NEW_PRACTICE, NEW_PRACTICE, NEW_PRACTICE], "steps": """tap ShowPracticeUI
wait 0.4
tap delete
wait 0.3
tap DeleteSavedFile
wait 0.5
tap delete
wait 0.3
tap DeleteSavedFile
wait 0.5
"""},
    "preferences": {"setup": [""], "steps": """tap OpenStartSettings
wait 0.3
tap ThemeDark
wait 0.3
tap CloseStartSettings
wait 0.3
"""},
}
FAULT_KINDS = ["open", "write", "fsync", "rename", "unlink", "mkdir"]
FAULT_ERRNOS = ["ENOSPC", "EIO"]


class Case:
    """One run's folders: ROOT holds the data folder (ROOT/home/u/data when nested)."""

    def __init__(self, opts, path_plan, work):
        self.opts = opts
        self.path_plan = path_plan
        self.root = os.path.join(work, "root")
        if path_plan.get("nested"):
            self.data = os.path.join(self.root, "home", "u", "data")
        else:
            self.data = os.path.join(self.root, "data")
        self.script = os.path.join(work, "steps.script")
        with open(self.script, "w") as f:
            f.write(path_plan["steps"])
        self.seed = os.path.join(work, "seed")

    def run_app(self, script, env=None, prefix=()):
        cmd = list(prefix) + [self.opts.app, "--headless", "--size", "1080x1920", "--seed", "7",
                              "--content", self.opts.content, "--data-dir", self.data,
                              "--script", script]
        full_env = dict(os.environ)
        full_env.update(env or {})
        return subprocess.run(cmd, env=full_env, capture_output=True, text=True, timeout=300)

    def make_seed(self, work):
        os.makedirs(self.root)
        for i, text in enumerate(self.path_plan["setup"]):
            path = os.path.join(work, "setup-%d.script" % i)
            with open(path, "w") as f:
                f.write(text)
            r = self.run_app(path)
            if r.returncode != 0:
                raise SystemExit("setup run %d failed (%d): %s" % (i, r.returncode, r.stderr))
        if self.path_plan.get("nested"):
            os.makedirs(os.path.join(self.root, "home"))
        shutil.copytree(self.root, self.seed, symlinks=True)

    def reset(self):
        shutil.rmtree(self.root, ignore_errors=True)
        shutil.copytree(self.seed, self.root, symlinks=True)

    def fault_dir(self):
        return os.path.join(self.root, "home") if self.path_plan.get("nested") else self.data


def no_crash(r):
    """Empty when the run ended without a signal or a sanitizer report."""
    if r.returncode < 0:
        return "died of signal %d (%s)" % (-r.returncode, signal.Signals(-r.returncode).name)
    for mark in ("AddressSanitizer", "runtime error:", "LeakSanitizer"):
        if mark in r.stderr:
            return "sanitizer report: " + r.stderr[-2000:]
    return ""


# ---- the strace record and the file system model built from it -------------------------------

TRACED = ("open,openat,creat,write,pwrite64,fsync,fdatasync,rename,renameat,renameat2,unlink,"
          "unlinkat,mkdir,mkdirat,close,link,linkat")
LINE = re.compile(r"^(\d+)\s+(.*)$")


def unescape(text):
    """The bytes of an strace -xx string literal."""
    out = bytearray()
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            if n == "x":
                out.append(int(text[i + 2:i + 4], 16))
                i += 4
                continue
            out.extend({"n": b"\n", "t": b"\t", "\\": b"\\", '"': b'"'}.get(n, n.encode()))
            i += 2
            continue
        out.extend(c.encode())
        i += 1
    return bytes(out)


def split_args(text):
    """Top-level comma-separated arguments of a call, strings kept whole."""
    args, depth, cur, quoted, i = [], 0, "", False, 0
    while i < len(text):
        c = text[i]
        if quoted:
            cur += c
            if c == "\\":
                cur += text[i + 1]
                i += 1
            elif c == '"':
                quoted = False
        elif c == '"':
            quoted = True
            cur += c
        elif c in "([{<":
            depth += 1
            cur += c
        elif c in ")]}>":
            depth -= 1
            cur += c
        elif c == "," and depth == 0:
            args.append(cur.strip())
            cur = ""
        else:
            cur += c
        i += 1
    if cur.strip():
        args.append(cur.strip())
    return args


def parse_trace(path):
    """[(call, args, result)] in the order the calls returned; unfinished calls are joined."""
    pending = {}
    calls = []
    with open(path, errors="replace") as f:
        for raw in f:
            m = LINE.match(raw.rstrip("\n"))
            if not m:
                continue
            pid, text = m.groups()
            if text.endswith("<unfinished ...>"):
                pending[pid] = text[: -len("<unfinished ...>")].rstrip()
                continue
            r = re.match(r"^<\.\.\. \w+ resumed>(.*)$", text)
            if r:
                text = pending.pop(pid, "") + r.group(1)
            c = re.match(r"^(\w+)\((.*)\)\s+=\s+(-?\d+)(<[^>]*>)?", text, re.S)
            if not c:
                continue
            name, args, result, fdpath = c.groups()
            calls.append((name, split_args(args), int(result),
                          unescape(fdpath[1:-1]).decode(errors="replace") if fdpath else None))
    return calls


def fd_path(arg):
    m = re.match(r"^-?\d+<(.*)>$", arg)
    return unescape(m.group(1)).decode(errors="replace") if m else None


def string_arg(arg):
    return unescape(arg[1:-1]).decode(errors="replace") if arg.startswith('"') else None


class File:
    def __init__(self, data=b""):
        self.data = bytearray(data)
        self.synced = bytes(data)


class Model:
    """Folders as name -> node maps, each with the map a power cut keeps (as of its last fsync);
    files with their bytes and the bytes a power cut keeps (as of their last fsync)."""

    def __init__(self, root):
        self.root = root
        self.current = {}
        self.durable = {}
        self.pending = {}  # folder -> entry changes since its last fsync, each [(name, node)]
        self.fds = {}
        self.load(root)

    def load(self, folder):
        entries = {}
        for name in sorted(os.listdir(folder)):
            p = os.path.join(folder, name)
            if os.path.isdir(p) and not os.path.islink(p):
                entries[name] = ("dir", p)
                self.load(p)
            else:
                with open(p, "rb") as f:
                    entries[name] = ("file", File(f.read()))
        self.current[folder] = entries
        self.durable[folder] = dict(entries)
        self.pending[folder] = []

    def inside(self, path):
        return path is not None and (path == self.root or path.startswith(self.root + "/"))

    def change(self, folder, *changes):
        """One entry change of FOLDER (a rename is one, however many names it touches)."""
        for name, node in changes:
            if node is None:
                self.current[folder].pop(name, None)
            else:
                self.current[folder][name] = node
        self.pending[folder].append(list(changes))

    def lookup(self, path):
        parent, name = os.path.split(path)
        return self.current.get(parent, {}).get(name)

    def apply(self, call, args, result, fdpath):
        """Plays one successful call; returns (event, name) for folder entry changes."""
        if result < 0:
            return None
        if call in ("open", "openat", "creat"):
            if fdpath is None or not self.inside(fdpath):
                return None
            flags = args[2] if call == "openat" else (args[1] if call == "open" else "O_CREAT|O_TRUNC")
            node = self.lookup(fdpath)
            if node is None and "O_CREAT" in flags:
                parent, name = os.path.split(fdpath)
                node = ("file", File())
                self.change(parent, (name, node))
            if node is not None and node[0] == "file" and "O_TRUNC" in flags:
                del node[1].data[:]
            if node is not None:
                self.fds[result] = [node, 0, "O_APPEND" in flags, fdpath]
            return None
        if call == "close":
            self.fds.pop(int(args[0].split("<")[0]), None)
            return None
        if call in ("write", "pwrite64"):
            fd = int(args[0].split("<")[0])
            if fd not in self.fds or not self.inside(fd_path(args[0])):
                return None
            entry = self.fds[fd]
            node = entry[0][1]
            data = unescape(args[1][1:-1])[:result]
            offset = int(args[3]) if call == "pwrite64" else (len(node.data) if entry[2] else entry[1])
            if len(node.data) < offset:
                node.data.extend(b"\0" * (offset - len(node.data)))
            node.data[offset:offset + len(data)] = data
            if call == "write":
                entry[1] = offset + len(data)
            return None
        if call in ("fsync", "fdatasync"):
            path = fd_path(args[0])
            if not self.inside(path):
                return None
            if path in self.current:
                self.durable[path] = dict(self.current[path])
                self.pending[path] = []
                return ("sync-folder", path)
            node = self.lookup(path)
            if node is not None and node[0] == "file":
                node[1].synced = bytes(node[1].data)
            return None
        if call in ("rename", "renameat", "renameat2"):
            src, dst = (args[0], args[1]) if call == "rename" else (args[1], args[3])
            src, dst = string_arg(src), string_arg(dst)
            if not (self.inside(src) and self.inside(dst)):
                return None
            sp, sn = os.path.split(src)
            dp, dn = os.path.split(dst)
            node = self.current[sp][sn]
            if sp == dp:
                self.change(dp, (sn, None), (dn, node))
            else:
                self.change(sp, (sn, None))
                self.change(dp, (dn, node))
            return ("entry", dst)
        if call in ("link", "linkat"):
            src, dst = (args[0], args[1]) if call == "link" else (args[1], args[3])
            src, dst = string_arg(src), string_arg(dst)
            if not (self.inside(src) and self.inside(dst)):
                return None
            dp, dn = os.path.split(dst)
            self.change(dp, (dn, self.lookup(src)))
            return ("entry", dst)
        if call in ("unlink", "unlinkat"):
            path = string_arg(args[0] if call == "unlink" else args[1])
            if not self.inside(path):
                return None
            parent, name = os.path.split(path)
            self.change(parent, (name, None))
            return ("entry", path)
        if call in ("mkdir", "mkdirat"):
            path = string_arg(args[0] if call == "mkdir" else args[1])
            if not self.inside(path):
                return None
            parent, name = os.path.split(path)
            self.current[path] = {}
            self.durable[path] = {}
            self.pending[path] = []
            self.change(parent, (name, ("dir", path)))
            return ("entry", path)
        return None

    def content_of(self, path):
        node = self.lookup(path)
        return bytes(node[1].data) if node is not None and node[0] == "file" else None

    def folder_choices(self, folder):
        """The entry maps a power cut can leave FOLDER with: its last fsynced map with any of the
        changes made since applied (every subset while they are few, else every prefix)."""
        changes = self.pending[folder]
        if len(changes) <= 4:
            subsets = itertools.chain.from_iterable(
                itertools.combinations(range(len(changes)), k) for k in range(len(changes) + 1))
        else:
            subsets = (tuple(range(k)) for k in range(len(changes) + 1))
        choices = []
        for subset in subsets:
            entries = dict(self.durable[folder])
            for index in subset:
                for name, node in changes[index]:
                    if node is None:
                        entries.pop(name, None)
                    else:
                        entries[name] = node
            label = "all %d entry changes of %s kept" % (len(changes), os.path.basename(folder))
            if len(subset) < len(changes):
                label = "%s: entry changes %s of %d kept" % (
                    os.path.basename(folder), list(subset), len(changes))
            choices.append((label, entries))
        return choices

    def crash_states(self):
        """Every state a power cut now could leave, as (what, {relative path: bytes or "dir"})."""
        open_folders = [f for f in sorted(self.pending) if self.pending[f]]
        per_folder = [self.folder_choices(f) for f in open_folders]
        states = []
        for combo in itertools.islice(itertools.product(*per_folder), 64):
            maps = dict(self.durable)
            for folder, (_, entries) in zip(open_folders, combo):
                maps[folder] = entries
            what = "; ".join(label for label, _ in combo) or "no entry change pending"
            for content in CONTENT_CUTS:
                state = {}
                self.materialize(maps, content, self.root, "", state)
                states.append(("%s; unsynced data %s" % (what, content), state))
        return states

    def materialize(self, maps, content, folder, rel, state):
        for name, node in maps.get(folder, {}).items():
            r = os.path.join(rel, name)
            if node[0] == "dir":
                state[r] = "dir"
                self.materialize(maps, content, node[1], r, state)
                continue
            f = node[1]
            data = bytes(f.data)
            if data != f.synced:
                common = len(os.path.commonprefix([data, f.synced]))
                rest = len(data) - common
                if content == "lost":
                    data = f.synced
                elif content == "torn to one byte":
                    data = data[: common + min(rest, 1)]
                elif content == "torn at a sector":
                    data = data[: min(len(data), (common // SECTOR + 1) * SECTOR)]
                elif content == "torn in half":
                    data = data[: common + rest // 2]
                elif content == "torn short of one byte":
                    data = data[: common + max(rest - 1, 0)]
                elif content == "zeroed":
                    data = data[:common] + b"\0" * rest
            state[r] = data


def touches(model, call):
    """True when CALL names a path inside the model's root, or a descriptor opened there."""
    _, args, _, fdpath = call
    if model.inside(fdpath):
        return True
    for arg in args:
        if model.inside(fd_path(arg)) or (arg.startswith('"') and model.inside(string_arg(arg))):
            return True
    return False


def write_state(state, root):
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    for rel, data in sorted(state.items()):
        p = os.path.join(root, rel)
        if data == "dir":
            os.makedirs(p, exist_ok=True)
        else:
            os.makedirs(os.path.dirname(p), exist_ok=True)
            with open(p, "wb") as f:
                f.write(data)


# ---- the checks ------------------------------------------------------------------------------

def unreadable(opts, data):
    """Attempt files of DATA the project's own reader refuses, with its reasons."""
    if not os.path.isdir(data):
        return []
    r = subprocess.run([opts.tools, "attempt", "check", data, "--json"], capture_output=True,
                       text=True, timeout=60)
    try:
        rows = json.loads(r.stdout)
    except ValueError:
        return ["exam-tools attempt check gave no answer (%d): %s" % (r.returncode, r.stderr)]
    return ["%s: %s" % (row["file"], row["problem"]) for row in rows if not row.get("ok")]


def folder_files(data):
    if not os.path.isdir(data):
        return {}
    out = {}
    for name in os.listdir(data):
        p = os.path.join(data, name)
        if os.path.isfile(p):
            with open(p, "rb") as f:
                out[name] = f.read()
    return out


def check_versions(files, history, done, upto=None):
    """FILES (name -> bytes) against each name's versions: none older than its DONE-th event (a
    completed save or delete), none newer than its UPTO-th (what was written by then)."""
    problems = []
    for name, versions in history.items():
        first = max(done.get(name, 0), 0)
        last = len(versions) - 1 if upto is None else upto.get(name, 0)
        allowed = versions[first:last + 1]
        have = files.get(name)
        if have in allowed:
            continue
        if have is None:
            problems.append("%s is gone (it was saved, event %d of %d)" % (name, first, len(versions) - 1))
        elif None in allowed and None not in versions[first + 1:] and first > 0:
            problems.append("%s came back after it was deleted" % name)
        elif have in versions:
            problems.append("%s is version %d, older than the completed event %d" %
                            (name, versions.index(have), first))
        else:
            problems.append("%s holds %d bytes that no save wrote" % (name, len(have)))
    for name in files:
        if name not in history and not name.startswith(TEMP_PREFIX):
            problems.append("unexpected file %s" % name)
    return problems


def record(case, work):
    """Plays the steps under strace: the calls and, per data file, its versions (index 0: as the
    run found it; None: absent), with the trace position where each event happened."""
    trace = os.path.join(work, "trace.txt")
    case.reset()
    env = {}
    if case.opts.skip:
        env = {"LD_PRELOAD": case.opts.shim, "EXAM_FAULT_DIR": case.fault_dir(),
               "EXAM_FAULT_SKIP": case.opts.skip}
    r = case.run_app(case.script, env=env, prefix=["strace", "-f", "-y", "-xx", "-s", "4194304", "-o",
                                          trace, "-e", "trace=" + TRACED])
    if no_crash(r):
        raise SystemExit("reference run: " + no_crash(r))
    if not os.path.exists(trace) or os.path.getsize(trace) == 0:
        # A container without ptrace: the test reports itself skipped (ctest SKIP_RETURN_CODE).
        print("skipped: strace could not trace the app: " + r.stderr.strip()[-300:])
        sys.exit(SKIPPED)
    calls = parse_trace(trace)
    case.reset()
    return calls


def history_of(case, calls):
    model = Model(case.root)
    data_rel = os.path.relpath(case.data, case.root)
    initial = folder_files(case.data)
    history = {name: [data] for name, data in initial.items()}
    for call in calls:
        event = model.apply(*call)
        if event and event[0] == "entry" and os.path.dirname(event[1]) == case.data:
            name = os.path.basename(event[1])
            if not name.startswith(TEMP_PREFIX):
                history.setdefault(name, [None]).append(model.content_of(event[1]))
    return model, history, data_rel


def versions_note(history):
    return ", ".join("%s %d saves" % (name, len(v) - 1) for name, v in sorted(history.items()))


# ---- the two modes -----------------------------------------------------------------------------

def run_faults(opts, case, work):
    calls = record(case, work)
    _, history, _ = history_of(case, calls)
    counts = {}
    log = os.path.join(work, "count.log")
    case.reset()
    r = case.run_app(case.script, env={"LD_PRELOAD": opts.shim, "EXAM_FAULT_DIR": case.fault_dir(),
                                       "EXAM_FAULT_LOG": log})
    if no_crash(r):
        raise SystemExit("counting run: " + no_crash(r))
    for line in open(log):
        kind = line.split()[0]
        counts[kind] = counts.get(kind, 0) + 1
    failures, runs = [], 0
    empty = os.path.join(work, "empty.script")
    open(empty, "w").close()
    for kind in FAULT_KINDS:
        for at in range(1, counts.get(kind, 0) + 1):
            for code in FAULT_ERRNOS:
                runs += 1
                case.reset()
                os.path.exists(log) and os.remove(log)
                r = case.run_app(case.script, env={
                    "LD_PRELOAD": opts.shim, "EXAM_FAULT_DIR": case.fault_dir(),
                    "EXAM_FAULT_CALL": kind, "EXAM_FAULT_AT": str(at), "EXAM_FAULT_ERRNO": code,
                    "EXAM_FAULT_LOG": log})
                label = "%s #%d %s" % (kind, at, code)
                problems = [no_crash(r)] if no_crash(r) else []
                # Events on each data file that had happened when the call failed.
                done = {}
                lines = open(log).read().splitlines() if os.path.exists(log) else []
                if not any(line.endswith(" FAILED") for line in lines):
                    problems.append("the call to fail never came (the run differs from the count)")
                for line in lines:
                    if line.endswith(" FAILED"):
                        break
                    parts = line.split()
                    if parts[0] in ("rename", "unlink") and os.path.dirname(parts[2]) == case.data:
                        name = os.path.basename(parts[2])
                        if not name.startswith(TEMP_PREFIX):
                            done[name] = done.get(name, 0) + 1
                problems += unreadable(opts, case.data)
                left = folder_files(case.data)
                problems += check_versions(left, history, done)
                # The next start clears what the failure left behind and changes no attempt.
                if os.path.isdir(case.data):
                    again = case.run_app(empty)
                    if no_crash(again):
                        problems.append("next start: " + no_crash(again))
                    after = folder_files(case.data)
                    problems += ["next start left %s" % n for n in after if n.startswith(TEMP_PREFIX)]
                    problems += ["next start changed %s" % n for n in after
                                 if not n.startswith(TEMP_PREFIX) and after[n] != left.get(n)]
                if problems:
                    failures.append("%s: %s" % (label, "; ".join(problems)))
    return runs, failures, versions_note(history) + "; calls seen: " + ", ".join("%s %d" % (k, counts.get(k, 0)) for k in FAULT_KINDS)


def starts_operation(case, call):
    """True for the first call of a save (its temporary file made) or of a delete: the app saves
    and deletes one at a time, so by then the one before has returned to its caller."""
    name, args, result, fdpath = call
    if result < 0:
        return False
    if name in ("open", "openat", "creat") and fdpath and os.path.dirname(fdpath) == case.data:
        flags = args[2] if name == "openat" else (args[1] if name == "open" else "O_CREAT")
        return "O_CREAT" in flags and os.path.basename(fdpath).startswith(TEMP_PREFIX)
    if name in ("unlink", "unlinkat"):
        path = string_arg(args[0] if name == "unlink" else args[1])
        return os.path.dirname(path) == case.data and not os.path.basename(path).startswith(
            TEMP_PREFIX)
    return False


def describe(call):
    """The call and the names it touched, for a failure's message."""
    name, args, _, fdpath = call
    paths = [fd_path(a) or (string_arg(a) if a.startswith('"') else None) for a in args]
    if name in ("open", "openat", "creat", "write", "pwrite64"):
        paths = [fd_path(args[0]) if name.startswith(("write", "pwrite")) else fdpath]
    return "%s %s" % (name, ", ".join(os.path.basename(p) for p in paths if p))


def run_crashes(opts, case, work):
    """Every state a power cut could leave after each call that touched the data, checked: every
    attempt reads, and none is older than its last completed save (or delete) nor gone. A save is
    completed once its folder was flushed, and at the latest when the app begins the next save or
    delete, or has quit."""
    calls = record(case, work)
    _, history, data_rel = history_of(case, calls)
    model = Model(case.root)
    events = {name: 0 for name in history}   # events so far per name
    done = {name: 0 for name in history}     # events the app has finished
    pending = set()                          # names with events since the data folder's flush
    seen, failures, counts = set(), [], {"states": 0, "cuts": 0}
    scratch = os.path.join(work, "state")

    def check(where):
        for label, state in model.crash_states():
            counts["cuts"] += 1
            # The same files are checked again once more saves have completed.
            key = hashlib.sha256(repr((sorted(state.items()), sorted(done.items()),
                                       sorted(events.items()))).encode()).hexdigest()
            if key in seen:
                continue
            seen.add(key)
            counts["states"] += 1
            write_state(state, scratch)
            data = os.path.join(scratch, data_rel)
            problems = unreadable(opts, data)
            problems += check_versions(folder_files(data), history, done, events)
            if problems:
                failures.append("%s, %s: %s" % (where, label, "; ".join(problems)))

    for i, call in enumerate(calls):
        if starts_operation(case, call):
            done.update(events)
            pending.clear()
        changed = call[2] >= 0 and call[0] != "close" and touches(model, call)
        event = model.apply(*call)
        if event and event[0] == "entry" and os.path.dirname(event[1]) == case.data:
            name = os.path.basename(event[1])
            if not name.startswith(TEMP_PREFIX):
                events[name] += 1
                pending.add(name)
        if event and event[0] == "sync-folder" and event[1] == case.data:
            for name in pending:
                done[name] = events[name]
            pending.clear()
        if changed:
            check("after call %d (%s)" % (i + 1, describe(call)))
    done.update(events)
    check("after the app quit")
    note = "%s; %d calls recorded, %d cut points x variants" % (
        versions_note(history), len(calls), counts["cuts"])
    return counts["states"], failures, note


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--app", required=True)
    p.add_argument("--tools", required=True)
    p.add_argument("--content", required=True)
    p.add_argument("--shim")
    p.add_argument("--path", required=True, choices=sorted(PATHS))
    p.add_argument("--mode", required=True, choices=["faults", "crashes"])
    p.add_argument("--keep", action="store_true", help="keep the work folder")
    p.add_argument("--skip", choices=["fsync"],
                   help="record the steps with every such call skipped (a careless app)")
    p.add_argument("--expect-failures", action="store_true",
                   help="pass only when the checks find a failure: the tests' own check")
    opts = p.parse_args()
    work = tempfile.mkdtemp(prefix="disk-%s-%s-" % (opts.path, opts.mode))
    try:
        case = Case(opts, PATHS[opts.path], work)
        case.make_seed(work)
        if opts.mode == "faults":
            count, failures, note = run_faults(opts, case, work)
            what = "fault runs"
        else:
            count, failures, note = run_crashes(opts, case, work)
            what = "crash states"
        print("%s: %d %s (%s), %d failed" % (opts.path, count, what, note, len(failures)))
        shown = 5 if opts.expect_failures else 40
        for f in failures[:shown]:
            print("  FAIL " + f)
        if len(failures) > shown:
            print("  ... and %d more" % (len(failures) - shown))
        if count == 0:
            print("  FAIL nothing was tried: the steps wrote nothing")
            return 1
        if opts.expect_failures:
            print("  (failures expected: %s)" % ("found" if failures else "NONE FOUND"))
            return 0 if failures else 1
        return 1 if failures else 0
    finally:
        if opts.keep:
            print("work folder: " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
