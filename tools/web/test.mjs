// The browser build in a real browser: Debian's chromium driven by playwright-core against
// build-web/site/ served on 127.0.0.1 (tools/web/serve.py).
//
//   node tools/web/test.mjs [--site DIR] [--native build/rivetrun] [--shots DIR] [--only NAME]
//
// Checks that the main menu comes up and PLAY reaches the map by keyboard and by a touch tap
// on a phone-sized screen, that a headless bot run of every level ends on the same state hash
// as the native build, that coins a pause wrote survive a reload and a restart of the browser
// while a new profile starts at 0, that the page works offline after a first visit, and that
// no page error happens anywhere. Along the way it prints the figures the page is judged by:
// the transfer size with its largest files, the time to the first menu frame, and the frame
// pacing of a level. It ends with the line "N passed, N failed".
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, mkdirSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "..", "..");
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const site = option("--site", join(root, "build-web", "site"));
const native = option("--native", join(root, "build", "rivetrun"));
const configServer = join(dirname(native), "remote-config-server");
const shots = option("--shots", process.env.RIVET_WEB_SHOTS || "");
const only = option("--only", "");
const maxTransfer = Number(process.env.RIVET_WEB_MAX_TRANSFER || 5 * 1024 * 1024);
const levels = ["Level1", "Level2", "Level3", "Level4", "Level5", "Level6"];
const chromiumPath = process.env.RIVET_CHROMIUM || "/usr/bin/chromium";
// SwiftShader gives WebGL without a graphics card; the rest keeps the browser from calling home.
const chromiumArgs = ["--enable-unsafe-swiftshader", "--no-first-run", "--disable-background-networking",
                      "--disable-component-update", "--disable-sync", "--disable-default-apps",
                      "--autoplay-policy=user-gesture-required"];
const desktop = { viewport: { width: 1280, height: 720 } };
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let passed = 0, failed = 0;
const pageErrors = [];
const figures = [];

function check(condition, what) {
  if (!condition) throw new Error(what);
}

async function test(name, body) {
  if (only && !name.includes(only)) return;
  const start = Date.now();
  try {
    await body();
    passed++;
    console.log(`ok   ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${name}: ${e && e.stack ? e.stack : e}`);
  }
}

// ---- the site on loopback ---------------------------------------------------------------

function serve() {
  return new Promise((done, fail) => {
    const server = spawn("python3", [join(here, "serve.py"), "--site", site, "--port", "0", "--quiet"],
                         { stdio: ["ignore", "pipe", "inherit"] });
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) done({ server, url: m[0] });
    });
    server.on("exit", (code) => fail(new Error(`the site server ended (${code})`)));
  });
}

// ---- pages ------------------------------------------------------------------------------

function watch(page, log) {
  page.on("pageerror", (e) => pageErrors.push(`${page.url()}: ${e.message}`));
  page.on("console", (m) => log.push(m.text()));
  return log;
}

async function open(context, url, { until = "firstFrame", timeout = 90000 } = {}) {
  const page = await context.newPage();
  const log = watch(page, []);
  await page.goto(url);
  await waitFor(page, until, timeout);
  return { page, log };
}

async function waitFor(page, until, timeout = 90000) {
  if (until === "firstFrame") {
    await page.waitForFunction(() => window.rivetPage &&
      (window.rivetPage.firstFrameMs !== null || window.rivetPage.state === "failed" ||
       window.rivetPage.state === "ended"), null, { timeout });
    const state = await page.evaluate(() => window.rivetPage.state);
    check(state === "playing", `the page is "${state}", not playing`);
  } else if (until === "ended") {
    await page.waitForFunction(() => window.rivetPage &&
      (window.rivetPage.state === "ended" || window.rivetPage.state === "failed"), null, { timeout });
  }
}

async function scene(page, name, timeout = 20000) {
  await page.waitForFunction((n) => window.rivetPage.sceneName === n, name, { timeout });
}

function reportOf(log) {
  const line = log.filter((l) => l.startsWith("{\"scene\"")).pop();
  check(line, "no report line in the console");
  return JSON.parse(line);
}

async function headlessReport(context, base, query) {
  const { page, log } = await open(context, `${base}?${query}`, { until: "ended", timeout: 240000 });
  const status = await page.evaluate(() => window.rivetPage.exitStatus);
  await page.close();
  check(status === 0, `the headless run ended with status ${status}`);
  return reportOf(log);
}

// Where the main menu's PLAY button is, in page pixels: its green is found in a screenshot.
async function findPlay(page) {
  const shot = (await page.screenshot()).toString("base64");
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = "data:image/png;base64," + data;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    let n = 0, sx = 0, sy = 0;
    for (let y = 0; y < c.height; y += 2) {
      for (let x = 0; x < c.width; x += 2) {
        const i = (y * c.width + x) * 4;
        if (px[i + 1] > 150 && px[i] < 130 && px[i + 2] < 110) { n++; sx += x; sy += y; }
      }
    }
    const k = img.width / innerWidth;
    return n > 50 ? { x: sx / n / k, y: sy / n / k } : null;
  }, shot);
}

async function shoot(page, name) {
  if (!shots) return;
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, name) });
}

function nativeReport(args) {
  const r = spawnSync(native, args, { encoding: "utf8", cwd: root, timeout: 300000 });
  check(r.status === 0, `${native} ${args.join(" ")} ended with ${r.status}: ${r.stderr}`);
  const line = r.stdout.trim().split("\n").pop();
  return JSON.parse(line);
}

// ---- the tests --------------------------------------------------------------------------

const { server, url: base } = await serve();
// Playwright would let pages play sound unasked; players' browsers do not.
const launchOptions = { executablePath: chromiumPath, args: chromiumArgs,
                        ignoreDefaultArgs: ["--autoplay-policy=no-user-gesture-required"] };
const browser = await chromium.launch(launchOptions);

try {
  await test("the menu comes up, small and quickly, and the keyboard's PLAY reaches the map", async () => {
    const context = await browser.newContext(desktop);
    const page = await context.newPage();
    watch(page, []);
    const files = [];
    page.on("requestfinished", async (request) => {
      const sizes = await request.sizes().catch(() => null);
      if (sizes) files.push({ name: new URL(request.url()).pathname, bytes: sizes.responseBodySize });
    });
    await page.goto(base);
    await waitFor(page, "firstFrame");
    const firstFrame = await page.evaluate(() => window.rivetPage.firstFrameMs);
    await scene(page, "SceneMenu");
    await page.waitForTimeout(500);
    await shoot(page, "menu-desktop.png");
    const total = files.reduce((sum, f) => sum + f.bytes, 0);
    files.sort((a, b) => b.bytes - a.bytes);
    figures.push(`transfer ${(total / 1048576).toFixed(2)} MB (gzip), largest: ` +
                 files.slice(0, 4).map((f) => `${f.name} ${(f.bytes / 1048576).toFixed(2)} MB`).join(", "));
    figures.push(`first menu frame ${(firstFrame / 1000).toFixed(2)} s after navigation`);
    check(total <= maxTransfer, `the site's transfer is ${total} bytes, over ${maxTransfer}`);
    const audio = () => {
      const sdl = window.Module && Module.SDL2;
      return sdl && sdl.audioContext ? sdl.audioContext.state : "none";
    };
    const before = await page.evaluate(audio);
    await page.keyboard.press("Enter");
    await scene(page, "SceneMap");
    // Browsers start sound only after the player has touched or typed: the key was that.
    await page.waitForFunction(() => window.Module && Module.SDL2 && Module.SDL2.audioContext &&
                                     Module.SDL2.audioContext.state === "running", null, { timeout: 5000 })
      .catch(() => {});
    const after = await page.evaluate(audio);
    figures.push(`sound before the first key: ${before}, after it: ${after}`);
    check(after === "running", `the sound is "${after}" after the first key`);
    await context.close();
  });

  await test("a touch tap on PLAY reaches the map on a phone-sized screen", async () => {
    const context = await browser.newContext(phone);
    const { page } = await open(context, base);
    await scene(page, "SceneMenu");
    await page.waitForTimeout(500);
    await shoot(page, "menu-phone.png");
    const dims = await page.evaluate(() => [innerWidth, innerHeight, devicePixelRatio,
                                            document.getElementById("canvas").width]);
    check(dims[3] === dims[0] * dims[2], `the canvas is ${dims[3]} pixels wide, not the screen's ${dims[0] * dims[2]}`);
    const play = await findPlay(page);
    check(play, "no PLAY button on the screen");
    await page.touchscreen.tap(play.x, play.y);
    await scene(page, "SceneMap");
    await context.close();
  });

  await test("three fingers at once on a phone run, jump and shoot together", async () => {
    const context = await browser.newContext(phone);
    const { page } = await open(context, `${base}?scene=Level1&frames=240&record=/tmp/touch.txt`);
    await scene(page, "Level1");
    // Where tools/levels/make_levelui.py anchors the controls, in pixels of a 720-high screen.
    const k = phone.viewport.height / 720;
    const w = phone.viewport.width, h = phone.viewport.height;
    const at = (x, y, id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 });
    const fingers = [at(280 * k, h - 110 * k, 1), at(w - 110 * k, h - 120 * k, 2), at(w - 290 * k, h - 100 * k, 3)];
    const cdp = await context.newCDPSession(page);
    await page.waitForTimeout(500);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers });
    await page.waitForTimeout(2500);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await waitFor(page, "ended", 120000);
    const script = await page.evaluate(() => FS.readFile("/tmp/touch.txt", { encoding: "utf8" }));
    if (process.env.RIVET_WEB_VERBOSE) console.log(script);
    const lines = script.split("\n");
    const first = (what) => lines.findIndex((l) => l.includes(what));
    const presses = ["press ButtonRight", "press ButtonJump", "press ButtonShoot"].map(first);
    check(presses.every((i) => i >= 0), `the recording lacks a press: ${script}`);
    const release = lines.findIndex((l) => / release Button/.test(l));
    check(release < 0 || presses.every((i) => i < release), `a button was let go before all three were held: ${script}`);
    await context.close();
  });

  await test("a headless bot run of every level ends on the native build's state hash", async () => {
    const context = await browser.newContext(desktop);
    for (const level of levels) {
      const query = `headless&scene=${level}&autoplay&seed=7&frames=3000&report`;
      const web = await headlessReport(context, base, query);
      const own = nativeReport(["--headless", "--scene", level, "--autoplay", "--seed", "7", "--frames", "3000",
                                "--report"]);
      check(web.stateHash === own.stateHash,
            `${level}: the browser ends on ${web.stateHash}, the native build on ${own.stateHash}`);
      check(JSON.stringify(web) === JSON.stringify(own), `${level}: the report lines differ`);
    }
    await context.close();
  });

  await test("coins a pause wrote survive a reload and a browser restart; a new profile starts at 0", async () => {
    const profile = mkdtempSync(join(tmpdir(), "rivetrun-profile-"));
    const store = "settings=/save/settings.db";
    const coinsNow = async (context) =>
      (await headlessReport(context, base, `headless&scene=Level1&frames=2&report&${store}`)).coins;
    try {
      let context = await chromium.launchPersistentContext(profile, { ...desktop, ...launchOptions });
      const { page } = await open(context, `${base}?scene=Level1&autoplay&${store}`);
      await scene(page, "Level1");
      // The bot picks coins up within its first seconds; the pause then writes them.
      await page.waitForTimeout(12000);
      const syncs = await page.evaluate(() => window.rivetPage.storeSyncs);
      await page.keyboard.press("Escape");
      await page.waitForFunction((n) => window.rivetPage.storeSyncs > n && window.rivetPage.storeIdle(), syncs,
                                 { timeout: 10000 });
      await page.reload();
      await waitFor(page, "firstFrame");
      await page.close();
      const saved = await coinsNow(context);
      check(saved > 0, `after a reload the level starts with ${saved} coins`);
      await context.close();

      context = await chromium.launchPersistentContext(profile, { ...desktop, ...launchOptions });
      const again = await coinsNow(context);
      check(again === saved, `after a restart of the browser ${again} coins, not ${saved}`);
      await context.close();

      const fresh = await browser.newContext(desktop);
      const none = await coinsNow(fresh);
      check(none === 0, `a new profile starts with ${none} coins`);
      await fresh.close();
      figures.push(`coins kept across a reload and a restart: ${saved}`);
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  });

  await test("a tab put in the background pauses the level, which saves", async () => {
    const context = await browser.newContext(desktop);
    const store = "settings=/save/settings.db";
    const { page } = await open(context, `${base}?scene=Level1&autoplay&${store}`);
    await scene(page, "Level1");
    await page.waitForTimeout(12000);
    const syncs = await page.evaluate(() => window.rivetPage.storeSyncs);
    // What a browser does when the player switches tabs or a phone puts the browser away.
    await page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      Object.defineProperty(document, "hidden", { value: true, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await page.waitForFunction((n) => window.rivetPage.storeSyncs > n && window.rivetPage.storeIdle(), syncs,
                               { timeout: 10000 });
    await page.close();
    const coins = (await headlessReport(context, base, `headless&scene=Level1&frames=2&report&${store}`)).coins;
    check(coins > 0, `the level starts again with ${coins} coins`);
    await context.close();
  });

  await test("the remote ad order comes through fetch, and its changes through EventSource", async () => {
    // The development database, on a free port; the page is served from another one.
    const tree = mkdtempSync(join(tmpdir(), "rivetrun-tree-"));
    const file = join(tree, "tree.json");
    writeFileSync(file, JSON.stringify({ game_config: { android: { step_show_ads_new: "1,0,3,2",
                                                                    step_show_gift_new: "3,2,0" } } }));
    const db = spawn(configServer, ["--tree", file, "--port", "0", "--keep-alive", "5"],
                     { stdio: ["pipe", "pipe", "inherit"] });
    try {
      const address = await new Promise((done, fail) => {
        let text = "";
        db.stdout.on("data", (c) => {
          text += c;
          const m = /at (http:\/\/127\.0\.0\.1:\d+)/.exec(text);
          if (m) done(m[1]);
        });
        db.on("exit", (code) => fail(new Error(`remote-config-server ended (${code})`)));
      });
      const context = await browser.newContext(desktop);
      const { page, log } = await open(context, `${base}?scene=SceneMenu&frames=600&report&remote-config=` +
                                                encodeURIComponent(address));
      const until = async (what, ms) => {
        const start = Date.now();
        while (!log.some(what) && Date.now() - start < ms) await page.waitForTimeout(200);
        return log.some(what);
      };
      check(await until((l) => l === "===ZQ: 3", 20000), `the one read's order never came: ${log.join(" | ")}`);
      const put = await fetch(`${address}/game_config/android/step_show_ads_new.json`,
                              { method: "PUT", body: JSON.stringify("2,1") });
      check(put.ok, `the change was refused: ${put.status}`);
      await waitFor(page, "ended", 180000);
      const report = reportOf(log);
      check(JSON.stringify(report.ads.interstitialOrder) === JSON.stringify(["2", "1"]),
            `the order in force is ${JSON.stringify(report.ads.interstitialOrder)}`);
      check(JSON.stringify(report.ads.rewardedOrder) === JSON.stringify(["3", "2", "0"]),
            `the rewarded order is ${JSON.stringify(report.ads.rewardedOrder)}`);
      await context.close();
    } finally {
      db.kill();
      rmSync(tree, { recursive: true, force: true });
    }
  });

  await test("a browser that keeps nothing gets a game in memory and a note saying so", async () => {
    const context = await browser.newContext(desktop);
    // As in a private window whose storage is switched off.
    await context.addInitScript(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
    const { page } = await open(context, base);
    await scene(page, "SceneMenu");
    const note = await page.evaluate(() => {
      const n = document.getElementById("store-note");
      return n.hidden ? "" : n.textContent;
    });
    check(/will not be saved/.test(note), `the note says "${note}"`);
    await page.keyboard.press("Enter");
    await scene(page, "SceneMap");
    await context.close();
  });

  await test("after a first visit the game starts offline", async () => {
    const context = await browser.newContext(desktop);
    const { page } = await open(context, base);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // The copy is complete once the worker is active and controls the page.
    await page.reload();
    await waitFor(page, "firstFrame");
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
    await context.setOffline(true);
    await page.reload();
    await waitFor(page, "firstFrame");
    await scene(page, "SceneMenu");
    await context.close();
  });

  await test("a level in a window: Level3 on desktop and phone, Level6's frame pacing", async () => {
    for (const [view, name] of [[desktop, "desktop"], [phone, "phone"]]) {
      const context = await browser.newContext(view);
      const { page } = await open(context, `${base}?scene=Level3&autoplay`);
      await scene(page, "Level3");
      await page.waitForTimeout(4000);
      await shoot(page, `level3-${name}.png`);
      await context.close();
    }
    const context = await browser.newContext(desktop);
    const { page, log } = await open(context, `${base}?scene=Level6&autoplay`);
    await scene(page, "Level6");
    await page.keyboard.press("F2");
    await page.waitForFunction(() => true);
    const started = Date.now();
    let line = null;
    while (!line && Date.now() - started < 150000) {
      await page.waitForTimeout(500);
      line = log.find((l) => l.startsWith("frame pacing over"));
    }
    check(line, "no frame pacing summary from the F2 overlay");
    await shoot(page, "level6-overlay.png");
    figures.push(`Level6 with F2: ${line}`);
    await context.close();
  });

  await test("no page error anywhere", async () => {
    check(pageErrors.length === 0, pageErrors.join("\n"));
  });
} finally {
  await browser.close();
  server.kill();
}

for (const f of figures) console.log(`figure: ${f}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
