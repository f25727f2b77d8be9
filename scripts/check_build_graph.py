#!/usr/bin/env python3
"""Checks the build graph: no cycle between the folders' targets, and no headless
target that reaches a widget module.

A folder has two layers: its headless targets (named "*_core", or listed in
HEADLESS) and its widget targets. A cycle is looked for between targets and between
the layers of the folders, so a folder's widget target may use another folder
whose widget target uses the first folder's headless core, but two folders may not
use each other at the same layer.

The dependencies come from `cmake --graphviz`; the folder of each target from the
list that the configure step writes (zant-target-folders.txt, one "target<TAB>folder"
a line). Either give a configured build folder (--build) or let the script
configure the source tree into a temporary folder (--source).

Exit code 0 when the graph is sound, 1 with the cycles and reaches printed.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

# Qt modules that bring widgets with them.
WIDGET_MODULES = {
    "Qt6::Widgets", "Qt6::WebEngineWidgets", "Qt6::MultimediaWidgets", "Qt6::OpenGLWidgets",
    "Qt6::SvgWidgets", "Qt6::PrintSupport",
}
# Headless targets whose name does not end in "_core".
HEADLESS = {
    "shared_core", "shared_richdoc", "shared_richtext", "shared_rtf", "shared_richpdf", "shared_eval",
    "shared_keys", "shared_fileutil", "shared_archive", "shared_numwords",
}

NODE = re.compile(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]*)"')
EDGE = re.compile(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"')


def read_graph(dot_path):
    """Returns {target: set(dependencies)} by label."""
    labels, edges = {}, []
    with open(dot_path, encoding="utf-8") as f:
        for line in f:
            m = EDGE.match(line)
            if m:
                edges.append((m.group(1), m.group(2)))
                continue
            m = NODE.match(line)
            if m:
                labels[m.group(1)] = m.group(2)
    graph = {label: set() for label in labels.values()}
    for a, b in edges:
        graph[labels[a]].add(labels[b])
    return graph


def read_folders(path):
    folders = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if "\t" in line:
                target, folder = line.split("\t", 1)
                folders[target] = folder
    return folders


def strongly_connected(graph):
    """Tarjan's components with more than one member, or with a self edge."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1 or v in graph.get(v, ()):
                result.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return result


def reaches(graph, start, goals):
    """A path from start to one of goals, or None."""
    seen, todo = {start}, [[start]]
    while todo:
        path = todo.pop()
        for w in sorted(graph.get(path[-1], ())):
            if w in goals:
                return path + [w]
            if w not in seen:
                seen.add(w)
                todo.append(path + [w])
    return None


def is_headless(target):
    return target.endswith("_core") or target in HEADLESS


def check(graph, folders):
    problems = []
    for comp in strongly_connected(graph):
        problems.append("targets link each other in a cycle: " + ", ".join(comp))

    def layer(target):
        folder = folders.get(target)
        if folder is None:
            return None
        return folder + " (headless)" if is_headless(target) else folder

    folder_graph = {}
    witness = {}
    for target, deps in graph.items():
        a = layer(target)
        if a is None:
            continue
        folder_graph.setdefault(a, set())
        for d in deps:
            b = layer(d)
            if b is None or b == a:
                continue
            folder_graph[a].add(b)
            witness.setdefault((a, b), f"{target} -> {d}")
    for comp in strongly_connected(folder_graph):
        links = [witness[(a, b)] for a in comp for b in sorted(folder_graph[a]) if b in comp]
        problems.append("folders depend on each other in a cycle: " + ", ".join(comp)
                        + " (" + "; ".join(links) + ")")

    for target in sorted(graph):
        if target not in folders:
            continue
        if is_headless(target):
            path = reaches(graph, target, WIDGET_MODULES)
            if path:
                problems.append(f"headless target {target} reaches a widget module: " + " -> ".join(path))
    return problems


def configure(source, work, generator, extra):
    build = os.path.join(work, "build")
    dot = os.path.join(work, "graph", "deps.dot")
    os.makedirs(os.path.dirname(dot))
    cmd = ["cmake", "-S", source, "-B", build, f"--graphviz={dot}", "-DZANT_BUILD_TESTS=OFF"] + extra
    if generator:
        cmd += ["-G", generator]
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        sys.stdout.write(done.stdout)
        raise SystemExit("check_build_graph: configuring failed")
    return dot, os.path.join(build, "zant-target-folders.txt")


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--source", help="source tree to configure into a temporary folder")
    p.add_argument("--generator", default="", help="CMake generator for --source")
    p.add_argument("--dot", help="a graphviz file already written (with --folders)")
    p.add_argument("--folders", help="the target folder list (with --dot)")
    args, defines = p.parse_known_args()  # -D options are passed on to the configure step

    with tempfile.TemporaryDirectory(prefix="zant-graph-") as work:
        if args.dot:
            dot, folders_file = args.dot, args.folders
        else:
            dot, folders_file = configure(os.path.abspath(args.source), work, args.generator, defines)
        graph = read_graph(dot)
        folders = read_folders(folders_file)
    problems = check(graph, folders)
    internal = sum(1 for t in graph if t in folders)
    if problems:
        for line in problems:
            print("check_build_graph: " + line)
        return 1
    print(f"check_build_graph: {internal} targets in {len(set(folders.values()))} folders, no cycle, "
          "headless targets free of widget modules")
    return 0


if __name__ == "__main__":
    sys.exit(main())
