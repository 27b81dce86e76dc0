// What the browser tests and the figures script share: the system's Chromium driven over its
// DevTools protocol (playwright-core, no browser of its own), our page server, and touches.
import { spawn } from "node:child_process";
import { accessSync, constants } from "node:fs";
import { delimiter, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const ROOT = fileURLToPath(new URL("../..", import.meta.url));

export function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

// A user's browser may live elsewhere than Debian's: $CHROMIUM, or the first one on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {}
    }
  }
  throw new Error("no Chromium found on PATH (tools/web/setup.sh installs Debian's); set CHROMIUM to use another");
}

export async function launchBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // Software WebGL 2, and none of the browser's own traffic: this machine reaches no other host.
    args: ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
}

// The page server on a free port of 127.0.0.1.
export async function startServer(site, extra = []) {
  const server = spawn(process.execPath, [join(ROOT, "tools/web/serve.mjs"), "--port", "0", "--root", site, ...extra],
                       { stdio: ["ignore", "pipe", "inherit"] });
  const base = await new Promise((resolve, reject) => {
    server.on("exit", (code) => reject(new Error(`the page server stopped (code ${code})`)));
    server.stdout.on("data", (chunk) => {
      const found = /serving (http:\/\/\S+\/)/.exec(String(chunk));
      if (found) resolve(found[1]);
    });
  });
  return { base, stop: () => server.kill() };
}

// A mid-sized phone (1170 x 2532 pixels). The page draws it at 2 pixels per CSS pixel; software
// WebGL is slow at that, so the touch tests draw at 1 (the page's pixel-ratio setting).
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const FAST_DRAWING = "pixel-ratio=1";

// Opens the game with these options (["--seed=7", "--headless"]), keeping what the page said.
export const opened = [];
export async function openGame(context, base, options = [], page = null) {
  page = page || (await context.newPage());
  opened.push(page);
  const said = { errors: [], console: [] };
  page.on("console", (message) => {
    said.console.push(message.text());
    if (message.type() === "error") said.errors.push(message.text());
  });
  page.on("pageerror", (error) => said.errors.push(String(error)));
  const query = options.length ? "?" + options.map((o) => o.split("=").map(encodeURIComponent).join("=")).join("&") : "";
  const started = Date.now();
  await page.goto(base + query);
  return { page, said, started };
}

// Waits until the game's log has a line with this text; gives that line.
export async function logLine(page, text, timeout = 60000) {
  try {
    const handle = await page.waitForFunction(
      (wanted) => window.cornholePage && window.cornholePage.log.find((line) => line.includes(wanted)), text, { timeout });
    return await handle.jsonValue();
  } catch (error) {
    throw new Error(`the game did not log "${text}" within ${timeout / 1000} s`);
  }
}

export async function logLines(page, text) {
  return page.evaluate((wanted) => window.cornholePage.log.filter((line) => line.includes(wanted)), text);
}

export async function exitCode(page, timeout = 240000) {
  await page.waitForFunction(() => window.cornholePage && window.cornholePage.exitCode !== null, null, { timeout });
  return page.evaluate(() => window.cornholePage.exitCode);
}

// A finger on the screen: press, slide in a few moves, lift (CSS pixels). The game reads touches
// once a frame, and software WebGL makes frames slow: the press and the last move each wait for a
// game frame, so neither is merged into the next event; the moves between only take their time.
export async function swipe(page, from, to, seconds = 0.2, moves = 2) {
  const cdp = await page.context().newCDPSession(page);
  const at = (t) => [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }];
  const frame = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(0) });
  await frame();
  for (let i = 1; i <= moves; i++) {
    await page.waitForTimeout((seconds * 1000) / moves);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(i / moves) });
  }
  await frame();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

export async function tap(page, point) {
  await swipe(page, point, point, 0, 0);
}

// Starts a native program that names its address on its first line ("... http://127.0.0.1:PORT").
export async function startListening(binary, args) {
  const child = spawn(binary, args, { stdio: ["ignore", "pipe", "inherit"] });
  const address = await new Promise((resolve, reject) => {
    child.on("exit", (code) => reject(new Error(`${binary} stopped (code ${code})`)));
    child.stdout.on("data", (chunk) => {
      const found = /(http:\/\/[\d.]+:\d+)/.exec(String(chunk));
      if (found) resolve(found[1]);
    });
  });
  return { address, stop: () => child.kill() };
}

// Runs the native game and gives what it printed.
export function runNative(binary, args) {
  return new Promise((resolve, reject) => {
    const child = spawn(binary, args, { stdio: ["ignore", "pipe", "pipe"] });
    let out = "", err = "";
    child.stdout.on("data", (chunk) => (out += chunk));
    child.stderr.on("data", (chunk) => (err += chunk));
    child.on("error", reject);
    child.on("exit", (code) => resolve({ code, out, err }));
  });
}
