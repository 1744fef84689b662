#!/usr/bin/env python3
"""Checks that every #include of the project points down the layers.

  check_layers.py ROOT                  lists what is wrong; exit 1 when anything is
  check_layers.py ROOT --expect FILE    exit 0 only when the findings are exactly FILE's lines

Rules (ARCHITECTURE.md explains them):
  * a layer includes only itself and the layers below it;
  * inside engine/, a module includes only core/ and the modules listed before it;
  * inside a layer, no two files (a header and its source count as one) and no two
    folders include each other, directly or round a longer loop; the files of one engine
    module are the parts of one piece and may know each other (the order of the modules
    keeps the engine's loops inside a module);
  * the battle's folders (control/, units/, enemies/, effects/) are the parts of one piece
    in the same way: by the game's design the controller places and commands the units,
    the units report their deaths and pay their medic through it, and enemies pay their
    bounties to it and hit the units, so its files and folders may know each other.
Tests are checked as the layer whose folder they mirror (tests/toolkit as toolkit);
headers of tests/support, bench/ and tools/ belong to no layer and are checked in the
place of each file that includes them.
"""
import os
import re
import sys

# Lowest first. A path belongs to the first prefix that matches it.
LAYERS = ["engine", "toolkit", "shell", "cloudsave", "services", "battle", "menus", "app"]
LAYER_OF_PREFIX = [
    ("engine/", "engine"),
    ("toolkit/", "toolkit"),
    ("shell/menus/", "menus"),
    ("shell/", "shell"),
    ("cloudsave/", "cloudsave"),
    ("services/", "services"),
    ("battle/", "battle"),
    ("app/", "app"),
]
# Engine modules, lowest first; the files directly in engine/ (the registration file)
# stand above them all.
ENGINE_MODULES = ["core", "scene", "io", "input", "render", "physics", "audio", "anim", "nav", "window",
                  "ads", "web"]
# Layers whose files may include one another (see the rules above).
LOOSE_LAYERS = {"battle"}
SOURCE_DIRS = ["engine", "toolkit", "shell", "cloudsave", "services", "battle", "app", "tests",
               "bench", "tools"]
SKIPPED_DIRS = {"tests/fixtures"}  # test data, never compiled
EXTENSIONS = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    """The layer of a project path, or None for a path of no layer."""
    if path.startswith("tests/"):
        path = path[len("tests/"):]
    for prefix, layer in LAYER_OF_PREFIX:
        if path.startswith(prefix):
            return layer
    return None


def engine_module(path):
    """The engine module of a path below engine/ ("" for the files directly in it)."""
    if path.startswith("tests/"):
        return None
    parts = path.split("/")
    if parts[0] != "engine":
        return None
    return parts[1] if len(parts) > 2 else ""


def read_includes(root, path, cache):
    if path not in cache:
        found = []
        try:
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m and m.group(1).split("/")[0] in SOURCE_DIRS:
                        found.append((number, m.group(1)))
        except OSError:
            pass
        cache[path] = found
    return cache[path]


def project_files(root):
    for top in SOURCE_DIRS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            rel_dir = os.path.relpath(dirpath, root).replace(os.sep, "/")
            dirnames[:] = sorted(d for d in dirnames if f"{rel_dir}/{d}" not in SKIPPED_DIRS)
            for name in sorted(filenames):
                if name.endswith(EXTENSIONS):
                    yield f"{rel_dir}/{name}"


def check_include(where, layer, module, target):
    """What is wrong with a file of `layer` (and engine `module`) including `target`."""
    target_layer = layer_of(target)
    if target_layer is None:
        return None
    if LAYERS.index(target_layer) > LAYERS.index(layer):
        return f"{where}: includes {target} ({target_layer} is above {layer})"
    target_module = engine_module(target)
    if module is None or target_module is None or module == "" or module == target_module:
        return None
    for m in (module, target_module):
        if m not in ENGINE_MODULES and m != "":
            return (f"{where}: engine/{m} is not in the engine's module order "
                    f"(ENGINE_MODULES in tools/check_layers.py)")
    if target_module == "":
        return f"{where}: includes {target} (the engine's registration file is above {module})"
    if ENGINE_MODULES.index(target_module) > ENGINE_MODULES.index(module):
        return f"{where}: includes {target} (engine/{target_module} is above engine/{module})"
    return None


def loops(edges):
    """Strongly connected groups of more than one node, each as a sorted list."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(edges):
        if v not in index:
            visit(v)
    return sorted(groups)


def check(root):
    findings = []
    cache = {}
    unit_edges, folder_edges = {}, {}
    witness = {}  # (from, to) -> the first include that makes the edge
    reported = set()
    for path in project_files(root):
        layer = layer_of(path)
        if layer is None:
            continue  # tests/support, bench, tools: checked where they are included
        module = engine_module(path)
        # Follow headers of no layer (test support) as if their lines were this file's.
        pending = [(path, number, target) for number, target in read_includes(root, path, cache)]
        seen = set()
        while pending:
            source, number, target = pending.pop(0)
            where = f"{source}:{number}"
            if source != path:
                # A support header is reported once for each layer whose tests include it.
                if (source, number, layer) in reported:
                    continue
                reported.add((source, number, layer))
                where += f" (included by {path})"
            problem = check_include(where, layer, module, target)
            if problem:
                findings.append(problem)
            if layer_of(target) is None and target not in seen:
                seen.add(target)
                pending += [(target, n, t) for n, t in read_includes(root, target, cache)]
            if path.startswith("tests/") or layer_of(target) != layer or layer in LOOSE_LAYERS:
                continue
            unit_from, unit_to = os.path.splitext(path)[0], os.path.splitext(target)[0]
            if unit_from != unit_to and (module is None or module != engine_module(target)):
                unit_edges.setdefault(unit_from, set()).add(unit_to)
                witness.setdefault((unit_from, unit_to), f"{source}:{number} includes {target}")
            folder_from, folder_to = os.path.dirname(path), os.path.dirname(target)
            if folder_from != folder_to and module is None:
                folder_edges.setdefault(folder_from, set()).add(folder_to)
                witness.setdefault((folder_from, folder_to), f"{source}:{number} includes {target}")
    for kind, edges in (("files", unit_edges), ("folders", folder_edges)):
        for group in loops(edges):
            links = [witness[(a, b)] for a in group for b in group
                     if (a, b) in witness]
            findings.append(f"loop between {kind} {', '.join(group)}: {'; '.join(links)}")
    return findings


def main(argv):
    if len(argv) not in (2, 4) or (len(argv) == 4 and argv[2] != "--expect"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    findings = check(argv[1])
    for f in findings:
        print(f)
    if len(argv) == 4:
        with open(argv[3], encoding="utf-8") as f:
            expected = [line.rstrip("\n") for line in f if line.strip()]
        if findings != expected or not findings:
            print("check_layers: the findings differ from " + argv[3], file=sys.stderr)
            return 1
        return 0
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
