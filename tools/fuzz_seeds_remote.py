#!/usr/bin/env python3
"""Writes the seed corpora and dictionaries of the remote ad order's fuzz targets
(tests/fuzz/RemoteFuzz.cpp): "sse", event streams as the database and the development
server send them, with every framing the parser must take (CR, LF, CRLF, a byte-order
mark, comments, multi-line data, retry, ids, a partial last event); "remote", the one
read's replies and the stream's {"path", "data"} payloads. Run again when the stream's
events or the configuration keys change; commit the output.
"""
import json
import os

here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
fuzz = os.path.join(here, "tests", "fuzz")
KEYS = ["step_show_ads_new", "step_show_gift_new"]


def q(s):
    out = ""
    for ch in s:
        if ch in '\\"':
            out += "\\" + ch
        elif ch < " " or ch > "~":
            out += "".join("\\x%02X" % b for b in ch.encode("utf-8"))
        else:
            out += ch
    return '"' + out + '"'


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def event(kind, data, end="\n"):
    return "event: " + kind + end + "data: " + json.dumps(data, separators=(",", ":")) + end + end


def main():
    tree = json.load(open(os.path.join(here, "tools", "remote-config-server", "example.json")))
    node = tree["game_config"]["android"]
    for d in ("sse", "remote"):
        folder = os.path.join(fuzz, "corpus", d)
        if os.path.isdir(folder):
            for old in os.listdir(folder):
                os.remove(os.path.join(folder, old))

    sse = {
        "connect.txt": event("put", {"path": "/", "data": node}) +
        event("patch", {"path": "/", "data": {KEYS[0]: "3,0"}}) + "event: keep-alive\ndata: null\n\n",
        "crlf.txt": event("put", {"path": "/", "data": node}, "\r\n"),
        "cr.txt": event("patch", {"path": "/" + KEYS[1], "data": {"x": 1}}, "\r"),
        "bom-comments.txt": "\ufeff: a comment\n:\nevent: put\nid: 7\nretry: 1500\n"
        "data: {\"path\": \"/\",\ndata: \"data\": {\"" + KEYS[0] + "\": \"0, 1\"}}\n\n",
        "put-deeper.txt": event("put", {"path": "/" + KEYS[0], "data": 3}) +
        event("put", {"path": "/a/b/c", "data": None}),
        "database-error.txt": "event: cancel\ndata: null\n\nevent: auth_revoked\ndata: credential is no longer valid\n\n",
        "odd-fields.txt": "event\ndata\n\nretry: 12x\nretry: 99\nid: a\x00b\nid\nunknown: value\ndata:no space\n\n",
        "partial-last.txt": event("put", {"path": "/", "data": node}) + "event: patch\ndata: {\"path\": \"/\"",
    }
    for name, text in sse.items():
        write(os.path.join(fuzz, "corpus", "sse", name), text)

    remote = {
        "read.json": json.dumps(node),
        "tree.json": json.dumps(tree, indent=2),
        "number-order.json": json.dumps({KEYS[0]: 3, KEYS[1]: [2, 0]}),
        "no-reward.json": json.dumps({KEYS[0]: "", "other": {"deep": [1, {"x": None}]}}),
        "put-root.json": json.dumps({"path": "/", "data": node}),
        "put-key.json": json.dumps({"path": "/" + KEYS[0], "data": "2,0"}),
        "patch.json": json.dumps({"path": "/", "data": {KEYS[0]: "3", KEYS[1]: None}}),
        "delete-deep.json": json.dumps({"path": "//a//b/", "data": None}),
        "not-an-object.json": json.dumps([{"path": "/", "data": 1}]),
        "escapes.json": '{"path": "/\\u00e9\\ud83d\\ude00", "data": "\\u0000,\\n,"}',
    }
    for name, text in remote.items():
        write(os.path.join(fuzz, "corpus", "remote", name), text + "\n")

    sse_dict = ["# Event streams: field names, line ends, event types, payload pieces."]
    sse_dict += [q(s) for s in ["event:", "data:", "id:", "retry:", ":", " ", "\n", "\r", "\r\n", "\n\n", "\ufeff",
                                "put", "patch", "keep-alive", "cancel", "auth_revoked", "message",
                                '{"path":', '"data":', '"/"', "null", "0123456789"]]
    sse_dict += [q('"%s"' % k) for k in KEYS]
    write(os.path.join(fuzz, "dict", "sse.dict"), "\n".join(sse_dict) + "\n")
    remote_dict = ["# Replies and changes: keys, paths, JSON pieces and odd values."]
    remote_dict += [q(s) for s in ['"path"', '"data"', '"/"', '"//"', "{", "}", "[", "]", ",", ":", "null", "true",
                                   "false", '""', '"1,0,3,2"', '"0, 1"', "1e308", "-0", "1e-400",
                                   "18446744073709551616", "\\u0000", "\\ud800", "\\ud83d\\ude00"]]
    remote_dict += [q('"%s"' % k) for k in KEYS + ["game_config", "android"]]
    write(os.path.join(fuzz, "dict", "remote.dict"), "\n".join(remote_dict) + "\n")


if __name__ == "__main__":
    main()
