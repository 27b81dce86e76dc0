// Serves the browser build (build/web/site) over HTTP: each file in its gzip form when the
// browser takes it, with the right content type. Usage:
//   node tools/web/serve.mjs [--port N] [--bind ADDRESS] [--root FOLDER] [--path-hint ?QUERY]
//                            [--publisher http://127.0.0.1:8787]
// Prints "serving http://ADDRESS:PORT/" (and the hint) once it listens (port 0 picks a free one).
// With --publisher, requests under /v1/ go on to that publisher backend (tools/publisher-devserver),
// so the game's page reaches it on its own origin (--publisher-url set to the page's address).
import { createServer, request as forward } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".json": "application/json",
};

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

const here = fileURLToPath(new URL(".", import.meta.url));
const root = resolve(option("--root", join(here, "../../build/web/site")));
const port = Number(option("--port", "8080"));
const bind = option("--bind", "127.0.0.1");
const hint = option("--path-hint", "");
const publisher = option("--publisher", "");

function toPublisher(request, response) {
  const target = new URL(request.url, publisher);
  const headers = { ...request.headers, host: target.host };
  const upstream = forward(target, { method: request.method, headers }, (answer) => {
    response.writeHead(answer.statusCode, answer.headers);
    answer.pipe(response);
  });
  upstream.on("error", (error) => {
    console.error(`serve: the publisher backend ${publisher} did not answer: ${error.message}`);
    if (!response.headersSent) response.writeHead(502).end();
  });
  request.pipe(upstream);
}
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve: --port takes 0 to 65535, not ${option("--port")}`);
  process.exit(2);
}

async function exists(path) {
  try {
    return (await stat(path)).isFile();
  } catch {
    return false;
  }
}

const server = createServer(async (request, response) => {
  try {
    if (publisher && request.url.startsWith("/v1/")) {
      toPublisher(request, response);
      return;
    }
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    let path = decodeURIComponent(new URL(request.url, "http://host").pathname);
    if (path.endsWith("/")) path += "index.html";
    // Only files under the root: a path that climbs out of it is not found.
    const file = normalize(join(root, path));
    if (!file.startsWith(root + sep) || !(await exists(file))) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      return;
    }
    const headers = {
      "Content-Type": TYPES[extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      "X-Content-Type-Options": "nosniff",
      Vary: "Accept-Encoding",
    };
    const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] || "") && (await exists(file + ".gz"));
    if (gzip) headers["Content-Encoding"] = "gzip";
    const body = await readFile(gzip ? file + ".gz" : file);
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  } catch (error) {
    console.error(`serve: ${request.url}: ${error.message}`);
    if (!response.headersSent) response.writeHead(500).end();
  }
});

server.on("error", (error) => {
  console.error(`serve: cannot listen on ${bind}:${port}: ${error.message}`);
  process.exit(1);
});
server.listen(port, bind, () => {
  const address = server.address();
  const host = address.family === "IPv6" ? `[${address.address}]` : address.address;
  console.log(`serving http://${host}:${address.port}/${hint}`);
});
