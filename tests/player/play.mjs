// Plays SWF movies in an independent player (the self-hosted web build of the
// npm package @ruffle-rs/ruffle) inside headless Chromium, and writes for
// each movie what it traced and pictures of chosen frames.
//
//   node play.mjs --out DIR [--browser PATH] [--clock frames] --movie A.swf --frames 1,3
//                 [--click X,Y@F ...] [--movie B.swf --frames 1 ...]
//
// --click X,Y@F clicks the stage at (X, Y) in stage pixels once the movie has
// run frame F (as a user moves there, presses and releases the mouse button;
// a frame's time passes after each step, in which the player takes it, while
// the harness's frame count stays). The player then runs on to the frame
// after it at least. What the click's actions trace counts as traced in
// that next frame.
//
// For each movie DIR/<name>.json holds
//   {"movie": path, "frameRate": n, "frameCount": n,
//    "frames": {"1": "DIR/<name>-f1.png", ...},
//    "trace": [every line traced], "traceByFrame": {"1": [lines], ...},
//    "errors": [what the page reported as errors while it played]}
// and the PNGs show the stage at its own size, one pixel a stage pixel.
// DIR/console.log keeps the page's console. A file that a movie loads by
// a relative name (a video it plays) is served from beside the movies.
// Movies play one after another
// in one browser and one page, each in a new player. The trace lines come
// from the player's trace observer (player.ruffle().traceObserver), which it
// calls with each line a script traces.
//
// How a chosen frame is reached: the player advances only when the page's
// requestAnimationFrame calls it back with a time stamp, and it runs a frame
// of the movie each time a frame's time (1000 / frame rate ms) has gone by
// since the last one. The page keeps those callbacks instead of giving them
// to the browser, and the harness calls them itself with time stamps it
// makes, not with the clock. Calls at the player's start stamp run no time:
// the player reads the movie and shows nothing yet. Then each call adds one
// frame's time (and a hair, so that rounding never leaves a frame short,
// while a thousandth of a millisecond a call never adds up to a frame):
// after k calls the movie has run frames 1 to k, its scripts included, and a
// picture taken then shows frame k, however slow the machine. A movie that
// stops (stop()) stays on its frame. The trace lines of each call are those
// of the frame it ran; the traces movie of the tests checks this numbering
// (its second frame traces a line of its own).
import { createServer } from "node:http";
import { readFileSync, writeFileSync, mkdirSync, existsSync } from "node:fs";
import { basename, dirname, extname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const ruffleDir = join(here, "node_modules", "@ruffle-rs", "ruffle");

function parseArguments(argv) {
  const options = { out: null, browser: "/usr/bin/chromium", frameClock: false, movies: [] };
  for (let i = 0; i < argv.length; ++i) {
    const name = argv[i];
    const value = argv[i + 1];
    if (value === undefined)
      throw new Error(`${name} needs a value`);
    ++i;
    if (name === "--out") {
      options.out = resolve(value);
    } else if (name === "--browser") {
      options.browser = value;
    } else if (name === "--clock") {
      if (value !== "frames" && value !== "real")
        throw new Error(`bad clock ${value} (frames or real)`);
      options.frameClock = value === "frames";
    } else if (name === "--movie") {
      options.movies.push({ path: resolve(value), frames: [1], clicks: [] });
    } else if (name === "--click") {
      const movie = options.movies[options.movies.length - 1];
      const match = /^(\d+),(\d+)@(\d+)$/.exec(value);
      if (!movie || !match)
        throw new Error(`bad click ${value} (X,Y@F after a --movie)`);
      movie.clicks.push({ x: Number(match[1]), y: Number(match[2]), after: Number(match[3]) });
    } else if (name === "--frames") {
      const movie = options.movies[options.movies.length - 1];
      if (!movie)
        throw new Error("--frames comes after its --movie");
      movie.frames = value.split(",").map((f) => Number.parseInt(f, 10));
      if (movie.frames.some((f) => !(f >= 1)))
        throw new Error(`bad frame list ${value}`);
      movie.frames.sort((a, b) => a - b);
    } else {
      throw new Error(`unknown argument ${name}`);
    }
  }
  if (!options.out || options.movies.length === 0)
    throw new Error("usage: node play.mjs --out DIR --movie A.swf [--frames 1,3] ...");
  return options;
}

// The page: the player's script, and the time stamps of the animation frames
// in the harness's hands (see the head of this file).
const page = `<!doctype html>
<html><head><meta charset="utf-8">
<style>html, body { margin: 0; padding: 0; background: #808080; overflow: hidden; }
#stage { position: absolute; left: 0; top: 0; }
#stage > * { display: block; }</style>
<script>
  window.heldFrames = [];
  window.requestAnimationFrame = (callback) => { window.heldFrames.push(callback); return window.heldFrames.length; };
  window.cancelAnimationFrame = () => {};
  // The page's clock: the real one, or with --clock frames the harness's
  // time stamps from a movie's first frame on, counted from the clock's
  // time then. It never runs back: after a movie it goes on as real time
  // from where the stamps left it.
  window.frameClock = false;
  window.clockBase = null;
  window.clockStamp = 0;
  window.clockSkew = 0;
  const realNow = performance.now.bind(performance);
  performance.now = () => window.clockBase === null ? realNow() + window.clockSkew
                                                    : window.clockBase + window.clockStamp;
  window.restartClock = () => {
    if (window.clockBase !== null)
      window.clockSkew = Math.max(window.clockSkew, window.clockBase + window.clockStamp - realNow());
    window.clockBase = null;
    window.clockStamp = 0;
  };
  window.runHeldFrames = (stamp) => {
    if (window.frameClock && stamp > 0) {
      if (window.clockBase === null)
        window.clockBase = performance.now();
      window.clockStamp = stamp;
    }
    const callbacks = window.heldFrames;
    window.heldFrames = [];
    for (const callback of callbacks)
      callback(stamp);
    return callbacks.length;
  };
  window.RufflePlayer = window.RufflePlayer || {};
  window.RufflePlayer.config = { polyfills: false };
</script>
<script src="/ruffle/ruffle.js"></script>
</head><body><div id="stage"></div></body></html>`;

const contentTypes = { ".js": "text/javascript", ".wasm": "application/wasm", ".map": "application/json" };

// A file a movie loads by a relative name (a video it plays): the file of
// that name beside one of the movies, the name alone and never a path, so
// that no other folder is reached. Null when there is none.
function besideTheMovies(movies, requested) {
  const name = basename(requested);
  const beside = name && movies.map((movie) => join(dirname(movie.path), name)).find((file) => existsSync(file));
  return beside ? readFileSync(beside) : null;
}

function startServer(movies) {
  const server = createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    let body = null;
    let type = "application/octet-stream";
    if (url.pathname === "/favicon.ico") {
      response.writeHead(204);
      response.end();
      return;
    }
    if (url.pathname === "/") {
      body = page;
      type = "text/html";
    } else if (url.pathname.startsWith("/ruffle/")) {
      const name = basename(url.pathname);
      const file = join(ruffleDir, name);
      if (existsSync(file)) {
        body = readFileSync(file);
        type = contentTypes[extname(name)] || type;
      }
    } else if (url.pathname.startsWith("/movie/")) {
      const rest = decodeURIComponent(url.pathname.slice(7));
      if (/^[0-9]+$/.test(rest)) {
        const index = Number.parseInt(rest, 10);
        if (movies[index])
          body = readFileSync(movies[index].path);
        type = "application/x-shockwave-flash";
      } else {
        body = besideTheMovies(movies, rest);
      }
    } else {
      body = besideTheMovies(movies, decodeURIComponent(url.pathname));
    }
    if (body === null) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { "Content-Type": type });
    response.end(body);
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
}

// The player logs through the console, each line as
// "%cLEVEL%c source:line%c message" and the three styles; a line of the
// ERROR level (a frame script that threw, a class it could not make, a tag
// it could not run) is a failure of the movie as much as a console error.
// Answers the message with its source, or null for any other line.
function playerLogError(text) {
  const match = /^%cERROR%c\s*(\S*)%c\s?([\s\S]*?)(?:\s+color:[^]*)?$/.exec(text);
  if (!match)
    return null;
  return `${match[2]} (${match[1]})`;
}

// Runs one movie in a fresh player of the page and writes its result; a
// movie the player fails on has the failure among its errors.
async function playMovie(tab, index, movie, out, errors) {
  const name = basename(movie.path, extname(movie.path));
  const result = { movie: movie.path, trace: [], frames: {}, errors: [] };
  errors.length = 0;
  try {
    await runMovie(tab, index, movie, out, name, result);
  } catch (error) {
    errors.push(error.message);
  }
  result.errors = [...errors];
  writeFileSync(join(out, `${name}.json`), JSON.stringify(result, null, 1) + "\n");
  return result;
}

async function runMovie(tab, index, movie, out, name, result) {
  const loaded = await tab.evaluate(async (index) => {
    const stage = document.getElementById("stage");
    // The last movie's player goes, and with it its animation callbacks.
    stage.replaceChildren();
    window.heldFrames = [];
    window.traced = [];
    window.restartClock();
    const player = window.RufflePlayer.newest().createPlayer();
    window.player = player;
    stage.appendChild(player);
    const bytes = new Uint8Array(await (await fetch(`/movie/${index}`)).arrayBuffer());
    await player.ruffle().load({
      data: bytes,
      autoplay: "on",
      unmuteOverlay: "hidden",
      splashScreen: false,
      contextMenu: "off",
      letterbox: "off",
      warnOnUnsupportedContent: false,
      logLevel: "info",
      allowScriptAccess: false,
    });
    player.ruffle().traceObserver = (line) => window.traced.push(String(line));
    return true;
  }, index);
  if (!loaded)
    throw new Error("the player did not load it");

  // Let the player read the header (it reports the stage size and frame
  // rate); calls at the start's stamp run no time, so no frame yet.
  let metadata = null;
  for (let i = 0; i < 200 && !metadata; ++i) {
    metadata = await tab.evaluate(() => {
      window.runHeldFrames(0);
      return window.player.ruffle().metadata || null;
    });
    if (!metadata)
      await new Promise((done) => setTimeout(done, 10));
  }
  if (!metadata)
    throw new Error("the player read no header");
  result.frameRate = metadata.frameRate;
  result.frameCount = metadata.numFrames;
  await tab.evaluate(([width, height]) => {
    const player = window.player;
    player.style.width = `${width}px`;
    player.style.height = `${height}px`;
  }, [metadata.width, metadata.height]);
  await tab.setViewportSize({ width: metadata.width, height: metadata.height });

  const frameTime = 1000 / metadata.frameRate;
  let stamp = 0;
  let frame = 0;
  result.traceByFrame = {};
  const last = Math.max(...movie.frames, ...movie.clicks.map((click) => click.after + 1));
  let clickLines = [];
  let activated = false;
  for (frame = 1; frame <= last; ++frame) {
    stamp += frameTime + 0.001;
    const lines = clickLines.concat(await tab.evaluate((stamp) => {
      const before = window.traced.length;
      window.runHeldFrames(stamp);
      return window.traced.slice(before);
    }, stamp));
    clickLines = [];
    if (lines.length > 0)
      result.traceByFrame[String(frame)] = lines;
    if (movie.frames.includes(frame)) {
      const file = join(out, `${name}-f${frame}.png`);
      await tab.screenshot({ path: file, clip: { x: 0, y: 0, width: metadata.width, height: metadata.height },
                             animations: "disabled", caret: "initial", scale: "css" });
      result.frames[String(frame)] = file;
    }
    for (const click of movie.clicks.filter((click) => click.after === frame)) {
      const before = await tab.evaluate(() => window.traced.length);
      // Each step of the click is followed by a frame's time, in which the
      // player takes it.
      const settle = async () => {
        stamp += frameTime + 0.001;
        await tab.evaluate((stamp) => window.runHeldFrames(stamp), stamp);
      };
      // The player takes its first press as the one that gives it the
      // focus and passes it to no button: that one goes to the stage's
      // lower right corner, once.
      if (!activated) {
        await tab.mouse.move(metadata.width - 1, metadata.height - 1);
        await settle();
        await tab.mouse.down();
        await settle();
        await tab.mouse.up();
        await settle();
        activated = true;
      }
      await tab.mouse.move(click.x, click.y, { steps: 3 });
      await settle();
      await tab.mouse.down();
      await settle();
      await tab.mouse.up();
      await settle();
      clickLines = clickLines.concat(await tab.evaluate((before) => window.traced.slice(before), before));
    }
  }
  result.trace = await tab.evaluate(() => window.traced);
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  if (!existsSync(join(ruffleDir, "ruffle.js")))
    throw new Error(`the player is missing (${ruffleDir}): run ./setup`);
  mkdirSync(options.out, { recursive: true });
  const { chromium } = await import("playwright-core");
  const server = await startServer(options.movies);
  const browser = await chromium.launch({
    executablePath: options.browser,
    headless: true,
    args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required", "--mute-audio",
           "--force-device-scale-factor=1"],
  });
  try {
    const context = await browser.newContext({ viewport: { width: 550, height: 400 }, deviceScaleFactor: 1 });
    const tab = await context.newPage();
    // The page's errors while a movie plays are that movie's: the player
    // reports its failures (a panic, a movie it cannot read) there.
    const errors = [];
    const consoleLines = [];
    tab.on("console", (message) => {
      consoleLines.push(`${message.type()}: ${message.text()}`);
      const logged = playerLogError(message.text());
      if (message.type() === "error")
        errors.push(message.text());
      else if (logged !== null)
        errors.push(logged);
    });
    tab.on("pageerror", (error) => {
      consoleLines.push(`pageerror: ${error.message}`);
      errors.push(error.message);
    });
    const port = server.address().port;
    await tab.goto(`http://127.0.0.1:${port}/`);
    await tab.evaluate((on) => { window.frameClock = on; }, options.frameClock);
    for (let i = 0; i < options.movies.length; ++i) {
      const result = await playMovie(tab, i, options.movies[i], options.out, errors);
      process.stdout.write(`${basename(options.movies[i].path)}: ${result.trace.length} trace lines, ` +
                           `${Object.keys(result.frames).length} pictures, ${result.errors.length} errors\n`);
    }
    writeFileSync(join(options.out, "console.log"), consoleLines.join("\n") + "\n");
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  process.stderr.write(`play.mjs: ${error.message}\n`);
  process.exit(1);
});
