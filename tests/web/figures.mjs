// Figures of the browser build (a benchmark, not a test): download sizes, start-up times and the
// match's frame time in headless Chromium with software WebGL on 127.0.0.1.
//   node figures.mjs --site build/web/site [--runs 3]
import { readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { PHONE, launchBrowser, logLine, openGame, option, startServer } from "./harness.mjs";

const site = option("--site");
const runs = Number(option("--runs", "3"));
if (!site) {
  console.error("usage: node figures.mjs --site SITE_FOLDER [--runs N]");
  process.exit(2);
}
const NOW = "--now=2026-06-01T12:00:00Z";
const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";

for (const file of ["cornhole.wasm", "cornhole.data", "cornhole.js", "index.html"]) {
  const bytes = statSync(join(site, file)).size;
  console.log(`${file}: ${mb(bytes)}, gzip ${mb(gzipSync(readFileSync(join(site, file)), { level: 9 }).length)}`);
}

const { base, stop } = await startServer(site);
const browser = await launchBrowser();
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Cold starts: a new profile each time, times from the navigation's start.
const firstFrames = [], menus = [];
for (let run = 0; run < runs; run++) {
  const context = await browser.newContext(PHONE);
  const { page } = await openGame(context, base, ["--log-level=info", NOW]);
  await logLine(page, "Main menu up");
  const times = await page.evaluate(() => {
    const p = window.cornholePage;
    return { firstFrame: p.firstFrameAt, menu: p.logAt[p.log.findIndex((line) => line.includes("Main menu up"))] };
  });
  firstFrames.push(times.firstFrame);
  menus.push(times.menu);
  await context.close();
}
console.log(`first frame: median ${median(firstFrames).toFixed(0)} ms (${firstFrames.map((t) => t.toFixed(0)).join(", ")})`);
console.log(`menu up:     median ${median(menus).toFixed(0)} ms (${menus.map((t) => t.toFixed(0)).join(", ")})`);

// A match at 390 x 844 CSS pixels, drawn at the page's default pixel ratio and at 1.
for (const setting of [[], ["pixel-ratio=1"]]) {
  const context = await browser.newContext(PHONE);
  const { page } = await openGame(context, base, setting.concat(["--log-level=info", "--level=1", NOW]));
  await page.waitForTimeout(5000);
  const frames = await page.evaluate(() => new Promise((done) => {
    const gaps = [];
    let last = performance.now();
    const tick = (now) => {
      gaps.push(now - last);
      last = now;
      if (gaps.length < 60) requestAnimationFrame(tick);
      else done(gaps);
    };
    requestAnimationFrame(tick);
  }));
  const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  console.log(`match frame at ${canvas.join("x")} pixels: median ${median(frames).toFixed(1)} ms over ${frames.length} frames`);
  await context.close();
}
await browser.close();
stop();
