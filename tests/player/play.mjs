// Plays SWF movies in an independent player (the self-hosted web build of the
// npm package @ruffle-rs/ruffle) inside headless Chromium, and writes for
// each movie what it traced and pictures of chosen frames.
//
//   node play.mjs --out DIR [--browser PATH] [--clock frames] --movie A.swf --frames 1,3
//                 [--renderer canvas] [--click X,Y@F ...] [--point X,Y@F ...] [--press X,Y@F ...]
//                 [--movie B.swf --frames 1 ...]
//
// --renderer canvas plays the movie with the player's canvas renderer, not
// its WebGL one (the player's default): of the two only the canvas draws a
// line that does not scale at its own width under a scaling matrix.
// --click X,Y@F clicks the stage at (X, Y) in stage pixels once the movie has
// run frame F (as a user moves there, presses and releases the mouse button;
// a frame's time passes after each step, in which the player takes it, while
// the harness's frame count stays). The player then runs on to the frame
// after it at least. What the click's actions trace counts as traced in
// that next frame. --point X,Y@F only moves the pointer there; --press X,Y@F
// moves there and presses the button, which stays down until the next step
// of the movie lets it go where the pointer is then. Steps of one frame
// take their order from the command line.
//
// For each movie DIR/<name>.json holds
//   {"movie": path, "frameRate": n, "frameCount": n,
//    "frames": {"1": "DIR/<name>-f1.png", ...},
//    "trace": [every line traced], "traceByFrame": {"1": [lines], ...},
//    "errors": [what the page reported as errors while it played]}
// and the PNGs show the stage at its own size, one pixel a stage pixel.
// DIR/console.log keeps the page's console. A file that a movie loads by
// a relative name (a video it plays) is served from beside the movies.
// A frame runs only once every file the movie asked for has come in, and a
// movie ends only once those of its last frames have: what their handlers
// trace after the last frame is in "trace" (not in "traceByFrame").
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
//
// Starting the browser and compiling the player's code cost far more than
// playing a movie (about 20 s of processor time against 1), and a test run
// plays movies from a few hundred processes. So a run hands its movies to a
// player server of the user's (node play.mjs --serve SOCKET, started
// detached by the first run that finds none, in a folder only the user can
// enter) that keeps one browser and a page per run at a time, each page
// keeping the player's code loaded; the server ends after a while without
// runs. A run plays in a browser of its own when QX_PLAYER_SHARED=0 or when
// no server can be reached; what it writes is the same either way.
//
// A browser that goes away under a run (it crashed, or a loaded machine had
// it killed: "Target page, context or browser has been closed") is started
// again and the run played once more from its first movie; the run's output
// says so in a line of its own. A second loss fails the run.
import { spawn } from "node:child_process";
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { createConnection, createServer as createSocketServer } from "node:net";
import { readFileSync, writeFileSync, mkdirSync, existsSync, lstatSync, unlinkSync, openSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, dirname, extname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const thisFile = fileURLToPath(import.meta.url);
const here = dirname(thisFile);
const ruffleDir = join(here, "node_modules", "@ruffle-rs", "ruffle");
// A server ends this long after its last run.
const serverIdleMs = 30000;
// Slowing a run down as a busy machine does, to see that nothing the
// harness or a test waits for leans on how long it takes:
// QX_PLAYER_SLOWDOWN=N runs the page's scripts (the player's among them) N
// times slower than the machine can (the browser's own throttling), and
// QX_PLAYER_FILE_DELAY_MS=N answers each file a movie asks for (a movie it
// loads, variables, a video; one that is missing too) N ms late. A run
// slowed so plays in a browser of its own.
const slowdown = Number(process.env.QX_PLAYER_SLOWDOWN || 1);
const fileDelayMs = Number(process.env.QX_PLAYER_FILE_DELAY_MS || 0);
const slowed = slowdown > 1 || fileDelayMs > 0;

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
    } else if (name === "--click" || name === "--point" || name === "--press") {
      const movie = options.movies[options.movies.length - 1];
      const match = /^(\d+),(\d+)@(\d+)$/.exec(value);
      if (!movie || !match)
        throw new Error(`bad ${name.slice(2)} ${value} (X,Y@F after a --movie)`);
      movie.clicks.push({ kind: name.slice(2), x: Number(match[1]), y: Number(match[2]), after: Number(match[3]) });
    } else if (name === "--renderer") {
      const movie = options.movies[options.movies.length - 1];
      if (!movie || !["canvas", "webgl", "wgpu-webgl"].includes(value))
        throw new Error(`bad renderer ${value} (canvas, webgl or wgpu-webgl after a --movie)`);
      movie.renderer = value;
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
  // The files a movie asks for (a movie it loads, variables, a video)
  // come over the network in real time, while the harness's frames do not
  // wait for anything: a frame runs only once every file asked for has
  // come in, its body read, and the player has had a few turns of the
  // page's event loop to take it.
  window.loadsInFlight = new Map();
  window.loadsStarted = 0;
  window.loadsSettled = 0;
  const realFetch = window.fetch.bind(window);
  window.fetch = async (resource, init) => {
    const key = ++window.loadsStarted;
    window.loadsInFlight.set(key, String(resource && resource.url ? resource.url : resource));
    try {
      const response = await realFetch(resource, init);
      if (response.status < 200 || [204, 205, 304].includes(response.status))
        return response;
      const read = new Response(await response.arrayBuffer(),
                                { status: response.status, statusText: response.statusText,
                                  headers: response.headers });
      for (const name of ["url", "redirected"])
        Object.defineProperty(read, name, { value: response[name] });
      return read;
    } finally {
      window.loadsInFlight.delete(key);
    }
  };
  const turn = () => new Promise((done) => setTimeout(done, 0));
  // A task after those already queued, with none of the clamping of
  // nested timers.
  window.nextTask = () => new Promise((done) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => done();
    channel.port2.postMessage(null);
  });
  window.waitForLoads = async () => {
    if (window.loadsInFlight.size === 0 && window.loadsSettled === window.loadsStarted)
      return null;
    // A file the player asks for as it takes one that came in (the next
    // of a chain of loads) is waited for as well.
    const until = realNow() + 60000;
    do {
      while (window.loadsInFlight.size > 0) {
        if (realNow() > until)
          return "the files the movie asked for did not come in within 60 s: " +
                 [...window.loadsInFlight.values()].join(", ");
        await new Promise((done) => setTimeout(done, 5));
      }
      for (let i = 0; i < 3; ++i)
        await turn();
    } while (window.loadsInFlight.size > 0);
    window.loadsSettled = window.loadsStarted;
    return null;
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

// The web server of the pages: page n is at /p/n/ and reaches the movies of
// the run it plays at /p/n/movie/<index>, and files beside them by name.
function startServer(stage) {
  const server = createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    let body = null;
    let type = "application/octet-stream";
    if (url.pathname === "/favicon.ico") {
      response.writeHead(204);
      response.end();
      return;
    }
    const pageMatch = /^\/p\/([0-9]+)\/(.*)$/.exec(url.pathname);
    const slot = pageMatch ? stage.slots[Number.parseInt(pageMatch[1], 10)] : null;
    const movies = slot && slot.run ? slot.run.movies : [];
    const rest = pageMatch ? decodeURIComponent(pageMatch[2]) : "";
    if (pageMatch && rest === "") {
      body = page;
      type = "text/html";
    } else if (url.pathname.startsWith("/ruffle/")) {
      const name = basename(url.pathname);
      const file = join(ruffleDir, name);
      if (existsSync(file)) {
        body = readFileSync(file);
        type = contentTypes[extname(name)] || type;
      }
    } else if (pageMatch && /^movie\/[0-9]+$/.test(rest)) {
      const index = Number.parseInt(rest.slice(6), 10);
      if (movies[index])
        body = readFileSync(movies[index].path);
      type = "application/x-shockwave-flash";
    } else if (pageMatch) {
      body = besideTheMovies(movies, rest);
    }
    const answer = () => {
      if (body === null) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, { "Content-Type": type });
      response.end(body);
    };
    if (fileDelayMs > 0 && pageMatch && rest !== "" && !/^movie\/[0-9]+$/.test(rest))
      setTimeout(answer, fileDelayMs);
    else
      answer();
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
async function playMovie(tab, index, movie, out, errors, frameClock) {
  const name = basename(movie.path, extname(movie.path));
  const result = { movie: movie.path, trace: [], frames: {}, errors: [] };
  errors.length = 0;
  try {
    await runMovie(tab, index, movie, out, name, result, frameClock);
  } catch (error) {
    // A browser that went away is the run's failure, not the movie's: the
    // run is played again in a new one.
    if (browserWentAway(tab, error))
      throw error;
    errors.push(error.message);
  }
  result.errors = [...errors];
  writeFileSync(join(out, `${name}.json`), JSON.stringify(result, null, 1) + "\n");
  return result;
}

async function runMovie(tab, index, movie, out, name, result, frameClock) {
  const loaded = await tab.evaluate(async ([index, renderer]) => {
    const stage = document.getElementById("stage");
    // The last movie's player goes, and with it its animation callbacks.
    stage.replaceChildren();
    window.heldFrames = [];
    window.traced = [];
    window.restartClock();
    const player = window.RufflePlayer.newest().createPlayer();
    window.player = player;
    // The player offers a note on the software renderer as soon as the
    // mouse is over it: the pictures are of the movie, not of the note.
    const quiet = document.createElement("style");
    quiet.textContent = "#hardware-acceleration-modal { display: none !important; }";
    player.shadowRoot.appendChild(quiet);
    stage.appendChild(player);
    const bytes = new Uint8Array(await (await fetch(`movie/${index}`)).arrayBuffer());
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
      ...(renderer ? { preferredRenderer: renderer } : {}),
    });
    // The movie's own lines: a player that is gone traces into its own.
    const traced = window.traced;
    player.ruffle().traceObserver = (line) => traced.push(String(line));
    return true;
  }, [index, movie.renderer || null]);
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
  let held = false;
  // The frames up to the next picture or click go to the page in one call
  // when the page's clock follows the frames: nothing in the page then
  // sees the time between them, and a call of its own for each frame
  // would cost more than the frame. The page still takes each frame as a
  // task of its own after the last one (and after the files it asked
  // for). With the real clock the harness waits for the page between the
  // frames as the player's timers would see on a machine of that speed:
  // one call a frame.
  const stops = new Set([...movie.frames, ...movie.clicks.map((click) => click.after)]);
  let batch = [];
  for (frame = 1; frame <= last; ++frame) {
    stamp += frameTime + 0.001;
    if (batch.length === 0) {
      const stamps = [stamp];
      for (let next = frame; frameClock && !stops.has(next) && next < last; ++next)
        stamps.push(stamps[stamps.length - 1] + frameTime + 0.001);
      batch = await tab.evaluate(async (stamps) => {
        const lines = [];
        for (const stamp of stamps) {
          if (lines.length > 0)
            await window.nextTask();
          const late = await window.waitForLoads();
          if (late)
            throw new Error(late);
          const before = window.traced.length;
          window.runHeldFrames(stamp);
          lines.push(window.traced.slice(before));
        }
        return lines;
      }, stamps);
    }
    const lines = clickLines.concat(batch.shift());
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
        await tab.evaluate(async (stamp) => {
          const late = await window.waitForLoads();
          if (late)
            throw new Error(late);
          window.runHeldFrames(stamp);
        }, stamp);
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
      if (held) {
        await tab.mouse.up();
        await settle();
        held = false;
      }
      await tab.mouse.move(click.x, click.y, { steps: 3 });
      await settle();
      if (click.kind !== "point") {
        await tab.mouse.down();
        await settle();
        held = click.kind === "press";
      }
      if (click.kind === "click") {
        await tab.mouse.up();
        await settle();
      }
      clickLines = clickLines.concat(await tab.evaluate((before) => window.traced.slice(before), before));
    }
  }
  // What the movie asked for in its frames comes in before the next movie
  // starts: what its handlers trace (and what the page reports) then is
  // this movie's, never the next one's.
  await tab.evaluate(async () => {
    const late = await window.waitForLoads();
    if (late)
      throw new Error(late);
  });
  result.trace = await tab.evaluate(() => window.traced);
}

// Whether an error means the browser or the page went away under the run
// (a crashed or killed browser, a page the browser closed), rather than
// what a movie did.
function browserWentAway(tab, error) {
  if (tab && (tab.isClosed() || !tab.context().browser()?.isConnected()))
    return true;
  return /Target page, context or browser has been closed|Target crashed|Browser has been closed|browser has disconnected/i
    .test(String(error && error.message));
}

// The browser, its pages and their web server. A page plays one run at a
// time and is kept for the next; one that failed is closed.
class Stage {
  constructor(browserPath) {
    this.browserPath = browserPath;
    this.slots = [];
    this.server = null;
    this.browser = null;
    this.restarting = null;
  }

  async start() {
    this.server = await startServer(this);
    await this.launch();
  }

  async launch() {
    const { chromium } = await import("playwright-core");
    this.browser = await chromium.launch({
      executablePath: this.browserPath,
      headless: true,
      args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required", "--mute-audio",
             "--force-device-scale-factor=1"],
    });
  }

  async close() {
    if (this.browser)
      await this.browser.close();
    if (this.server)
      this.server.close();
  }

  busy() {
    return this.slots.some((slot) => slot && slot.run);
  }

  async freeSlot() {
    const free = this.slots.find((slot) => slot && !slot.run && !slot.opening);
    if (free)
      return free;
    const number = this.slots.length;
    const slot = { number, tab: null, run: null, opening: true, errors: [], consoleLines: [] };
    this.slots.push(slot);
    try {
      const context = await this.browser.newContext({ viewport: { width: 550, height: 400 }, deviceScaleFactor: 1 });
      const tab = await context.newPage();
      // The page's errors while a movie plays are that movie's: the player
      // reports its failures (a panic, a movie it cannot read) there.
      tab.on("console", (message) => {
        slot.consoleLines.push(`${message.type()}: ${message.text()}`);
        const logged = playerLogError(message.text());
        if (message.type() === "error")
          slot.errors.push(message.text());
        else if (logged !== null)
          slot.errors.push(logged);
      });
      tab.on("pageerror", (error) => {
        slot.consoleLines.push(`pageerror: ${error.message}`);
        slot.errors.push(error.message);
      });
      if (slowdown > 1)
        await (await context.newCDPSession(tab)).send("Emulation.setCPUThrottlingRate", { rate: slowdown });
      await tab.goto(`http://127.0.0.1:${this.server.address().port}/p/${number}/`);
      slot.tab = tab;
    } catch (error) {
      this.slots[number] = null;
      throw error;
    } finally {
      slot.opening = false;
    }
    return slot;
  }

  // Plays the run's movies, writing their files, and gives a line of
  // what each movie did to report. When the browser goes away during the
  // run (it crashed, or the machine's load had it killed), the run says so
  // and plays once more from its start in a new browser; a second loss
  // fails the run.
  async play(options, report) {
    const browser = this.browser;
    try {
      await this.playOnce(options, report);
    } catch (error) {
      if (browser.isConnected() && !browserWentAway(null, error))
        throw error;
      report(`the browser went away while playing (${error.message.split("\n")[0]}); ` +
             "playing the run again in a new browser\n");
      // Runs beside this one lost it too: the first of them starts the new one.
      if (this.browser === browser)
        await this.restartBrowser();
      else
        await this.restarting;
      await this.playOnce(options, report);
    }
  }

  // A new browser in place of one that went away; its pages go with it.
  restartBrowser() {
    if (!this.restarting) {
      const old = this.browser;
      this.slots = this.slots.map((slot) => (slot && slot.run ? slot : null));
      this.restarting = (async () => {
        await old.close().catch(() => {});
        await this.launch();
      })().finally(() => { this.restarting = null; });
    }
    return this.restarting;
  }

  async playOnce(options, report) {
    if (this.restarting)
      await this.restarting;
    // A browser that went away between runs is replaced before this one.
    if (!this.browser.isConnected()) {
      report("the browser had gone away since the last run; starting a new one\n");
      await this.restartBrowser();
    }
    const slot = await this.freeSlot();
    slot.run = options;
    slot.consoleLines = [];
    let failed = true;
    try {
      await slot.tab.evaluate((on) => { window.frameClock = on; }, options.frameClock);
      for (let i = 0; i < options.movies.length; ++i) {
        const result = await playMovie(slot.tab, i, options.movies[i], options.out, slot.errors,
                                       options.frameClock);
        report(`${basename(options.movies[i].path)}: ${result.trace.length} trace lines, ` +
               `${Object.keys(result.frames).length} pictures, ${result.errors.length} errors\n`);
      }
      writeFileSync(join(options.out, "console.log"), slot.consoleLines.join("\n") + "\n");
      failed = false;
    } finally {
      slot.run = null;
      if (failed) {
        this.slots[slot.number] = null;
        await slot.tab.context().close().catch(() => {});
      }
    }
  }
}

// The folder of the user's player servers: made for the user alone, or
// null when it is not (someone else's, or open to others).
function serverFolder() {
  const uid = typeof process.getuid === "function" ? process.getuid() : null;
  if (uid === null)
    return null;
  const folder = join(tmpdir(), `qx-player-${uid}`);
  try {
    mkdirSync(folder, { recursive: true, mode: 0o700 });
    const info = lstatSync(folder);
    if (!info.isDirectory() || info.uid !== uid || (info.mode & 0o077) !== 0)
      return null;
  } catch {
    return null;
  }
  return folder;
}

// The server for this harness, its player and browser: another copy of
// the harness has a server of its own.
function serverSocket(folder, browserPath) {
  const key = createHash("sha256").update(readFileSync(thisFile)).update("\0" + ruffleDir + "\0" + browserPath);
  const socket = join(folder, `${key.digest("hex").slice(0, 16)}.sock`);
  return socket.length < 100 ? socket : null;
}

function connectTo(socketPath) {
  return new Promise((done) => {
    const socket = createConnection(socketPath);
    socket.once("connect", () => done(socket));
    socket.once("error", () => done(null));
  });
}

// Plays the run in the user's server, starting one when there is none.
// True when the server played it, false when none could be reached or it
// went away before the end (the run then plays here); a run the server
// failed on throws.
async function playThroughServer(options) {
  const folder = serverFolder();
  const socketPath = folder && serverSocket(folder, options.browser);
  if (!socketPath)
    return false;
  let socket = await connectTo(socketPath);
  if (!socket) {
    const log = openSync(join(folder, "server.log"), "a", 0o600);
    spawn(process.execPath, [thisFile, "--serve", socketPath, "--browser", options.browser],
          { detached: true, cwd: "/", stdio: ["ignore", log, log] }).unref();
    for (let waited = 0; !socket && waited < 20000; waited += 100) {
      await new Promise((done) => setTimeout(done, 100));
      socket = await connectTo(socketPath);
    }
  }
  if (!socket)
    return false;
  return new Promise((done, fail) => {
    let pending = "";
    let finished = false;
    socket.setEncoding("utf8");
    socket.on("data", (chunk) => {
      pending += chunk;
      let end;
      while ((end = pending.indexOf("\n")) >= 0) {
        const message = JSON.parse(pending.slice(0, end));
        pending = pending.slice(end + 1);
        if (message.line !== undefined) {
          process.stdout.write(message.line);
        } else if (message.done) {
          finished = true;
          socket.end();
          if (message.error)
            fail(new Error(message.error));
          else
            done(true);
        }
      }
    });
    socket.on("error", () => {});
    socket.on("close", () => {
      if (!finished)
        done(false);
    });
    socket.write(JSON.stringify({ options }) + "\n");
  });
}

// The server: takes runs from the socket, each a line of JSON with the
// parsed options, and answers with lines of what the run reports and a
// closing line. Exits when another server holds the socket, or after a
// while without runs.
async function serve(socketPath, browserPath) {
  const stage = new Stage(browserPath);
  let starting = null;
  let lastRun = Date.now();
  let running = 0;
  const ready = () => (starting = starting || stage.start());
  const sockets = createSocketServer((connection) => {
    let pending = "";
    connection.setEncoding("utf8");
    connection.on("error", () => {});
    connection.on("data", async (chunk) => {
      pending += chunk;
      const end = pending.indexOf("\n");
      if (end < 0)
        return;
      const { options } = JSON.parse(pending.slice(0, end));
      pending = "";
      ++running;
      const send = (message) => {
        if (!connection.destroyed)
          connection.write(JSON.stringify(message) + "\n");
      };
      try {
        await ready();
        await stage.play(options, (line) => send({ line }));
        send({ done: true });
      } catch (error) {
        send({ done: true, error: error.message });
      } finally {
        --running;
        lastRun = Date.now();
        connection.end();
      }
    });
  });
  const listen = () => new Promise((done, fail) => {
    sockets.once("error", fail);
    sockets.listen(socketPath, () => { sockets.removeListener("error", fail); done(); });
  });
  try {
    await listen();
  } catch (error) {
    if (error.code !== "EADDRINUSE")
      throw error;
    // A live server answers there: it plays. A dead one's socket is left.
    const live = await connectTo(socketPath);
    if (live) {
      live.destroy();
      return;
    }
    unlinkSync(socketPath);
    await listen();
  }
  const idle = setInterval(async () => {
    if (running === 0 && Date.now() - lastRun > serverIdleMs) {
      clearInterval(idle);
      sockets.close();
      await stage.close();
      process.exit(0);
    }
  }, 1000);
}

async function main() {
  const argv = process.argv.slice(2);
  if (argv[0] === "--serve") {
    const browser = argv[2] === "--browser" && argv[3] ? argv[3] : "/usr/bin/chromium";
    await serve(resolve(argv[1]), browser);
    return;
  }
  const options = parseArguments(argv);
  if (!existsSync(join(ruffleDir, "ruffle.js")))
    throw new Error(`the player is missing (${ruffleDir}): run ./setup`);
  mkdirSync(options.out, { recursive: true });
  if (process.env.QX_PLAYER_SHARED !== "0" && !slowed && await playThroughServer(options))
    return;
  const stage = new Stage(options.browser);
  try {
    await stage.start();
    await stage.play(options, (line) => process.stdout.write(line));
  } finally {
    await stage.close();
  }
}

main().catch((error) => {
  process.stderr.write(`play.mjs: ${error.message}\n`);
  process.exit(1);
});
