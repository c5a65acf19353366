#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora and dictionaries from the game's own data and code:
every scene, one scene per template, every animation controller, the demo input; the
dictionaries hold the keys, component types, field and operation names, template, controller,
sprite, layer and button names. Run again when components or assets change; commit the output.
"""
import glob
import json
import os
import re

here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
fuzz = os.path.join(here, "tests", "fuzz")


def q(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\x0A") + '"'


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def main():
    src = "".join(open(f).read() for f in glob.glob(os.path.join(here, "src", "**", "*.[ch]*"), recursive=True))
    comps = sorted(set(re.findall(r"RIVET_COMPONENT\((\w+)\)", src)))
    fields = sorted(set(re.findall(r'\.Field\("(\w+)"', src)))
    ops = sorted(set(re.findall(r'\.Operation\("(\w+)"', src)))
    assets = os.path.join(here, "assets")
    name = lambda p: os.path.splitext(os.path.basename(p))[0]
    prefabs = sorted(name(p) for p in glob.glob(os.path.join(assets, "prefabs", "*.json")))
    anims = sorted(name(p) for p in glob.glob(os.path.join(assets, "animations", "*.json")))
    sprites = sorted(os.path.relpath(p, os.path.join(assets, "sprites"))[:-4]
                     for p in glob.glob(os.path.join(assets, "sprites", "**", "*.png"), recursive=True))
    layers = re.findall(r'"(\w+)"', open(os.path.join(here, "src", "host", "core", "Layers.cpp")).read())
    buttons = set()
    for p in glob.glob(os.path.join(assets, "**", "*.json"), recursive=True):
        buttons.update(re.findall(r'"name":\s*"(Button\w*)"', open(p).read()))

    for old in glob.glob(os.path.join(fuzz, "corpus", "*", "*")):
        os.remove(old)
    for p in glob.glob(os.path.join(assets, "scenes", "*.json")):
        if name(p) != "build":
            write(os.path.join(fuzz, "corpus", "scene", name(p) + ".json"), open(p).read())
    for t in prefabs:
        write(os.path.join(fuzz, "corpus", "scene", "place-" + t + ".json"),
              json.dumps({"objects": [{"template": t, "position": [1, 2]}]}) + "\n")
    for p in glob.glob(os.path.join(assets, "animations", "*.json")):
        write(os.path.join(fuzz, "corpus", "animation", name(p) + ".json"), open(p).read())
    app = open(os.path.join(here, "src", "host", "app", "Application.cpp")).read()
    demo = re.search(r'R"\((.*?)\)"', app, re.S)
    demo_path = os.path.join(assets, "input", "Level1.demo")
    demo_text = open(demo_path).read() if os.path.exists(demo_path) else (demo.group(1) if demo else "0 hold right\n")
    write(os.path.join(fuzz, "corpus", "input", "demo.txt"), demo_text)
    write(os.path.join(fuzz, "corpus", "input", "buttons.txt"),
          "# interface buttons and keys\n0 press ButtonRight\n4 release ButtonRight\n5 click ButtonJump\n"
          "6 tap back\n7 hold down\n8 release down\n10 hold left\n900000000000 release left\n")

    scene = ["# Scene files: keys, component types, field names, templates, layers and odd values."]
    scene += [q(k) for k in ["objects", "name", "tag", "layer", "active", "position", "rotation", "scale",
                             "components", "children", "template", "type"]]
    scene += [q('"%s"' % c) for c in comps] + [q('"%s":' % f) for f in fields] + [q('"%s"' % o) for o in ops]
    scene += [q('"%s"' % p) for p in prefabs + anims + layers]
    scene += [q(v) for v in ["0", "-1", "1e39", "1e-20", "-2147483648", "2147483647", "3000000", "null", "true",
                             "false", "[]", "{}", '""', "[0, 0]", "1e308", "-0", "."]]
    write(os.path.join(fuzz, "dict", "scene.dict"), "\n".join(scene) + "\n")
    anim = ["# Animation controller files: keys, parameter types, condition modes and odd numbers."]
    anim += [q('"%s"' % k) for k in ["parameters", "layers", "name", "type", "default", "states", "transitions",
                                      "tag", "speed", "clip", "frames", "fps", "loop", "events", "frame",
                                      "operation", "argument", "from", "to", "exitTime", "conditions",
                                      "parameter", "mode", "value", "float", "bool", "trigger", "Any", "greater",
                                      "less", "equals", "notEqual", "true", "false", "set"]]
    anim += [q('"%s"' % o) for o in ops] + [q('"%s"' % s) for s in sprites[:80]]
    anim += [q(v) for v in ["0", "-1", "9e50", "1e122", "-1e122", "2147483648", "1e-45", "null", "[]", "{}"]]
    write(os.path.join(fuzz, "dict", "animation.dict"), "\n".join(anim) + "\n")
    inp = ["# Input scripts: actions, keys, button names, frame numbers."]
    inp += [q(k) for k in ["hold", "release", "tap", "press", "click", "left", "right", "up", "down", "space",
                            "escape", "back", "#", "\n"]]
    inp += [q(b) for b in sorted(buttons)]
    inp += [q(v) for v in ["999999999999", "9999999999999", "18446744073709551615", "00000000000000000001", "-1"]]
    write(os.path.join(fuzz, "dict", "input.dict"), "\n".join(inp) + "\n")


if __name__ == "__main__":
    main()
