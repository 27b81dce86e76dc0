// The browser version's test table, in the system's Chromium on 127.0.0.1:
//   node run.mjs --site build/web/site --native build/release/apps/cornhole [--out DIR] [--only NAME]
// Each case opens the game's page as a phone (390 x 844, touch) or headless, and checks what a
// player would see or keep. Screenshots of the menu and a match go to --out.
import { createHash, createHmac, randomBytes } from "node:crypto";
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir, type as systemType } from "node:os";
import { join } from "node:path";
import {
  FAST_DRAWING, PHONE, ROOT, exitCode, launchBrowser, logLine, logLines, openGame, opened, option, runNative,
  startListening, startServer, swipe, tap,
} from "./harness.mjs";

const site = option("--site");
const native = option("--native");
const devserver = option("--devserver", "");
const out = option("--out", join(tmpdir(), "cornhole-web-shots"));
const only = option("--only", "");
if (!site || !native) {
  console.error("usage: node run.mjs --site SITE_FOLDER --native CORNHOLE_BINARY [--out DIR] [--only NAME]");
  process.exit(2);
}
mkdirSync(out, { recursive: true });

// One day for every run, so the calendar and the daily gift are the same for both builds.
const NOW = "--now=2026-06-01T12:00:00Z";
const AUTOPLAY = ["--headless", "--autoplay", "--matches=1", "--seed=7", NOW, "--phone=1242x2688"];

function check(condition, what) {
  if (!condition) throw new Error(what);
}

const readSave = (page) =>
  page.evaluate(() => {
    const FS = window.Module.FS;
    const path = "/home/web_user/.local/share/cornhole/product.sav";
    // The save's binary header holds zero bytes, where a C-string reading would stop.
    return FS.analyzePath(path).exists ? new TextDecoder().decode(FS.readFile(path)) : null;
  });
const flushed = (page) => page.waitForFunction(() => window.cornholePage.lastFlush, null, { timeout: 30000 });
const field = (save, name) => (new RegExp(`"${name}":(\\d+)`).exec(save || "") || [])[1];

// Taps at a share of the viewport (CSS pixels of the phone).
const at = (x, y) => ({ x: PHONE.viewport.width * x, y: PHONE.viewport.height * y });

const cases = [
  ["the seeded headless autoplay gives the native build's result line", async ({ browser, base }) => {
    const folder = mkdtempSync(join(tmpdir(), "cornhole-native-"));
    try {
      const report = join(folder, "report.jsonl");
      const args = AUTOPLAY.flatMap((a) => a.split("=")).concat(["--report", report, "--data-dir", join(folder, "data")]);
      const ran = await runNative(native, args);
      check(ran.code === 0, `the native run exited ${ran.code}: ${ran.err}`);
      const nativeLines = ran.out.split("\n").filter((line) => line.startsWith("match "));
      check(nativeLines.length === 1, `the native run printed ${nativeLines.length} result lines`);

      const context = await browser.newContext();
      const { page } = await openGame(context, base, AUTOPLAY.concat(["--report=/tmp/report.jsonl", "--data-dir=/autoplay"]));
      const code = await exitCode(page);
      check(code === 0, `the page's run exited ${code}: ${(await logLines(page, "cornhole:")).join(" ")}`);
      const pageLines = await logLines(page, "match ");
      check(pageLines.length === 1 && pageLines[0] === nativeLines[0],
            `result lines differ:\n  native: ${nativeLines[0]}\n  page:   ${pageLines[0]}`);
      const pageReport = await page.evaluate(() => window.Module.FS.readFile("/tmp/report.jsonl", { encoding: "utf8" }));
      check(pageReport === readFileSync(report, "utf8"), "the reports differ");
      await context.close();
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  }],

  ["a tap starts the match, a nudge throws nothing, a swipe of a fifth of the screen throws and scores",
   async ({ browser, base }) => {
    const context = await browser.newContext(PHONE);
    const { page, said } = await openGame(context, base, [FAST_DRAWING, "--log-level=info", "--seed=3", NOW]);
    await logLine(page, "Main menu up");
    // The calendar greets a new player; its close button is at the top right of its card.
    if ((await logLines(page, "the calendar opens")).length) {
      await page.waitForTimeout(1500);
      await page.screenshot({ path: join(out, "calendar.png") });
      // A loaded machine may drop a tap's frame: tap again until the calendar has closed.
      for (let attempt = 0; attempt < 5 && !(await logLines(page, "the calendar closes")).length; attempt++) {
        await tap(page, at(0.928, 0.135));
        await page.waitForTimeout(2000);
      }
      await logLine(page, "the calendar closes", 10000);
    }
    await page.waitForTimeout(3000); // the opponent search, then "TAP TO PLAY"
    await page.screenshot({ path: join(out, "menu.png") });
    await tap(page, at(0.5, 0.5));
    await page.waitForTimeout(3000); // the fade into the match and the first bag
    const nudgeFrom = at(0.5, 0.8);
    await swipe(page, nudgeFrom, { x: nudgeFrom.x, y: nudgeFrom.y - PHONE.viewport.height * 0.03 });
    await logLine(page, "Swipe too short", 10000);
    check((await logLines(page, "Player throw")).length === 0, "a nudge threw a bag");

    const from = at(0.5, 0.8);
    await swipe(page, from, { x: from.x, y: from.y - PHONE.viewport.height / 5 });
    const thrown = await logLine(page, "Player throw", 10000);
    await page.waitForTimeout(600);
    await page.screenshot({ path: join(out, "match.png") });
    // The bag comes to rest and the match counts it, on the board or beside it, as a desktop flick.
    const scored = await logLine(page, "Player bag 0 scored", 30000);
    check(/scored [0-3], at rest/.test(scored), `the thrown bag was not scored: ${thrown}; ${scored}`);
    check(said.errors.length === 0, `the console had errors: ${said.errors.join(" | ")}`);
    await context.close();
  }],

  ["the save survives a reload and a closed tab", async ({ browser, base }) => {
    const context = await browser.newContext();
    const first = await openGame(context, base, AUTOPLAY);
    check((await exitCode(first.page)) === 0, "the autoplay run failed");
    await flushed(first.page);
    const won = field(await readSave(first.page), "gameWonCount");
    check(won === "1", `the save after one won match says gameWonCount ${won}`);

    await first.page.reload();
    await first.page.waitForFunction(() => window.cornholePage.runtimeAt, null, { timeout: 30000 });
    check(field(await readSave(first.page), "gameWonCount") === "1", "the reloaded page lost the save");
    await first.page.close();

    const second = await openGame(context, base, ["--headless", "--exit-after=1", NOW]);
    check((await exitCode(second.page)) === 0, "the run after the closed tab failed");
    check(field(await readSave(second.page), "gameWonCount") === "1", "a new tab lost the save");
    await context.close();
  }],

  ["a refused storage keeps the game running and says so", async ({ browser, base }) => {
    const context = await browser.newContext(PHONE);
    await context.addInitScript(() => {
      indexedDB.open = () => {
        const request = {};
        setTimeout(() => {
          request.error = new DOMException("The user refused storage", "SecurityError");
          if (request.onerror) request.onerror({ target: request, preventDefault() {} });
        }, 0);
        return request;
      };
    });
    const { page } = await openGame(context, base, ["--log-level=info", NOW]);
    await logLine(page, "Main menu up");
    const notice = page.locator("#notice");
    check(await notice.isVisible(), "no notice about the storage");
    check(/progress/.test(await notice.textContent()), "the notice does not speak of the progress");
    await context.close();
  }],

  ...[["", null], [" (a browser without the lock API)", () => {
    Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined });
  }]].map(([variant, script]) => [`a second tab on the same save says so and leaves the first alone${variant}`,
    async ({ browser, base }) => {
      const context = await browser.newContext(PHONE);
      if (script) await context.addInitScript(script);
      const first = await openGame(context, base, [FAST_DRAWING, "--log-level=info", NOW]);
      await logLine(first.page, "Main menu up");
      const second = await openGame(context, base, [FAST_DRAWING, "--log-level=info", NOW]);
      check((await exitCode(second.page, 30000)) === 2, "the second tab did not stop");
      const message = await second.page.locator("#message").textContent();
      check(/in use by another cornhole tab/.test(message), `the second tab says: ${message}`);
      check((await first.page.evaluate(() => window.cornholePage.exitCode)) === null, "the first tab stopped");
      await context.close();
    }]),

  ["the page reaches the publisher backend on its own origin, with signatures it accepts", async ({ browser }) => {
    if (!devserver) throw new Error("no --devserver given");
    const folder = mkdtempSync(join(tmpdir(), "cornhole-publisher-"));
    const backend = await startListening(devserver, ["--port", "0", "--store", join(folder, "events.sqlite")]);
    const server = await startServer(site, ["--publisher", backend.address]);
    try {
      const context = await browser.newContext();
      const origin = server.base.replace(/\/$/, "");
      const { page, said } = await openGame(context, server.base,
                                            AUTOPLAY.concat([`--publisher-url=${origin}`, "--log-level=info"]));
      check((await exitCode(page)) === 0, "the run with the publisher backend failed");
      // The device's facts are the browser's, which runs on this machine's system; the page's own
      // runtime would name itself.
      const platform = await logLines(page, "[MX Engine ATT] Current platform : ");
      check(platform.length === 1 && platform[0].includes(`Current platform : ${systemType()} (`),
            `the page does not name the system it runs on: ${platform.join(" | ") || "no line"}`);
      // Every event the backend stored passed its signature check (a wrong one is answered 401).
      const path = "/v1/debug/events?kind=events";
      const key = readFileSync(join(ROOT, "assets/publisher/devserver/api.key"), "utf8").trim();
      const stamp = `${Math.floor(Date.now() / 1000)}.${randomBytes(8).toString("hex")}`;
      const text = ["GET", path, stamp, createHash("sha256").update("").digest("hex")].join("\n");
      const signature = createHmac("sha256", key).update(text).digest("hex");
      const stored = await fetch(backend.address + path, { headers: { Authorization: `HMAC ${signature} ${stamp}` } })
        .then((r) => r.json());
      const count = Array.isArray(stored) ? stored.length : (stored.events || []).length;
      check(count > 0, `the backend stored no tracking event: ${JSON.stringify(stored).slice(0, 200)}`);
      check(said.errors.length === 0, `the console had errors: ${said.errors.join(" | ")}`);
      await context.close();
    } finally {
      server.stop();
      backend.stop();
      rmSync(folder, { recursive: true, force: true });
    }
  }],

  ["no WebGL 2 gives the message page", async ({ browser, base }) => {
    const context = await browser.newContext(PHONE);
    await context.addInitScript(() => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : original.call(this, kind, ...rest);
      };
    });
    const { page } = await openGame(context, base, []);
    const message = page.locator("#message");
    await message.waitFor({ state: "visible", timeout: 10000 });
    check(/WebGL 2/.test(await message.textContent()), "the message does not name WebGL 2");
    await context.close();
  }],
];

const { base, stop } = await startServer(site);
const browser = await launchBrowser();
let failed = 0;
for (const [name, run] of cases) {
  if (only && !name.includes(only)) continue;
  const started = Date.now();
  opened.length = 0;
  try {
    await run({ browser, base });
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failed++;
    console.log(`FAIL ${name}: ${error.message}`);
    // What the game said last, for whoever reads the failure.
    for (const page of opened.filter((p) => !p.isClosed()).slice(-1)) {
      const tail = await page.evaluate(() => window.cornholePage ? window.cornholePage.log.slice(-12) : []).catch(() => []);
      for (const line of tail) console.log(`     | ${line}`);
    }
  }
}
await browser.close();
stop();
console.log(failed ? `${failed} case(s) failed` : `all cases passed; screenshots in ${out}`);
process.exit(failed ? 1 : 0);
