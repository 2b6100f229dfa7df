// Opens an exported page in headless Chromium as a visitor does and reports
// what happened, one JSON object on stdout: the console errors and uncaught
// script errors of the load, the answer of a check expression evaluated in
// the page once it is in, and a screenshot when asked for.
// Pages may read back their canvas, local pictures included.
// The page is in when its load event has come (its scripts, style sheets
// and pictures read), its fonts are loaded, every picture of the document
// is decoded and the page has drawn two frames since. The check runs then,
// and a check that waits for the page's own work (a preloader, a timeline)
// answers a promise. A page has a minute in all, from its load's start, to
// get there (and for a ready expression to answer true): one that does not
// is reported with "waited": what it waited for, beside the check's answer.
// A screenshot has a minute of its own after the check; one not taken in
// that time is reported so in "waited" too.
// Usage: node load_page.mjs <chromium> <page.html> <check expression> [screenshot.png|-] [selector@x,y]
// With a selector and a point, the mouse moves to that point of the element
// before the check. QX_PAGE_HASH, when set, is added to the page's address
// ("#page2" opens that page of a page set first).
// Usage: node load_page.mjs <chromium> --lines
// keeps one browser for several pages: each line on stdin is a JSON object
// {"page", "check", "shot", "hover", "hash", "ready"} (the arguments above,
// the hash for QX_PAGE_HASH, and an expression that the check waits for,
// asked after the hover until it answers true), and each gets its report as
// a line on stdout, the page
// loaded as above in a context of its own (no storage, cache or cookies of
// the pages before it): starting the browser costs more than most loads.
// A page that cannot be loaded gets {"failure": what went wrong}.
// A page given by an address ("http://...") is loaded from there, as the
// desktop's browser loads a page of the program's local web server.
// A request with "drawn" ({"origin": an expression answering the page
// point [x, y] of a picture's top-left corner, "points": [[dx, dy,
// "#rrggbb"], ...]}) waits, after the ready expression, until the page
// shows each colour at its point of that picture (within 24 a channel),
// taking a picture of the point every 50 ms, and reports the colours last
// seen there ("drawn": ["#rrggbb", ...]).
// A request with "clock" ({"report", "times", "prefix"}) plays the page
// on a clock of the test's own instead of checking it: the page's timers,
// frames and time stand still from before its first script and move only
// as far as the test says, so that the movie is at a known frame when its
// picture is taken, however busy the machine is. Once the ready expression
// answers true (asked without the page's clock moving, within the page's
// minute), the clock runs to each of the times (milliseconds of the page's
// clock after that, in increasing order, separated by commas) and at each
// the report expression is asked and a screenshot "<prefix><index>.png"
// taken (index from 0). Its report: {"errors", "waited": "ready" when it
// played, else what it waited for, "answers": the report's answers}.
// The browser driver is the one the SWF player harness installs
// (tests/player, pinned by its package-lock.json).
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { inflateSync } from "node:zlib";

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, "..", "player", "package.json"));
const { chromium } = require("playwright-core");

const [browserPath, ...rest] = process.argv.slice(2);
const browser = await chromium.launch({ executablePath: browserPath, headless: true, args: ["--no-sandbox", "--allow-file-access-from-files"] });

// QX_PAGE_SLOWDOWN=N runs each page's scripts N times slower than the
// machine can (the browser's own throttling of its processor), as a busy
// machine does: a test whose page or check leans on how long something
// takes fails then.
const slowdown = Number(process.env.QX_PAGE_SLOWDOWN || 1);
async function slowDown(context, tab) {
  if (slowdown > 1)
    await (await context.newCDPSession(tab)).send("Emulation.setCPUThrottlingRate", { rate: slowdown });
}

// How long a page may take in all, from its load's start, to come in and
// for a ready expression to answer true, on a loaded machine.
const waitMs = 60000;
// How long a screenshot may take, after the check.
const shotMs = 60000;

// Waits until the page is in (see the head of this file): null, or what it
// waited for when it did not get there in time.
async function pageIn(tab, left) {
  const inTime = await tab.evaluate((ms) => new Promise((done) => {
    const late = setTimeout(() => done(false), ms);
    // A picture still coming is waited for (one the page loads lazily only
    // when it is scrolled to is not), then decoded.
    const picture = (image) => (image.complete || image.loading === "lazy" ? Promise.resolve()
      : new Promise((loaded) => { image.addEventListener("load", loaded); image.addEventListener("error", loaded); }))
      .then(() => image.complete && image.naturalWidth > 0 ? image.decode() : null).catch(() => null);
    Promise.all([document.fonts ? document.fonts.ready : null, ...Array.from(document.images, picture)])
      .then(() => requestAnimationFrame(() => requestAnimationFrame(() => { clearTimeout(late); done(true); })));
  }), left());
  return inTime ? null : `the page's fonts, pictures and first frames were not in within ${waitMs / 1000} s`;
}

// Asks the ready expression until it answers true: null, or what it waited
// for when it did not.
async function readyIn(tab, ready, left) {
  try {
    await tab.waitForFunction(ready, null, { timeout: left(), polling: 50 });
    return null;
  } catch (error) {
    return `not ready within ${waitMs / 1000} s: ${ready} (${String(error).split("\n")[0]})`;
  }
}

// The colour of one pixel's picture (PNG, 8 bits a channel): in a picture
// of one pixel every row filter gives the pixel's bytes as they stand.
function pixelOf(png) {
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString("latin1", at + 4, at + 8) === "IDAT")
      chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const row = inflateSync(Buffer.concat(chunks));
  return "#" + [1, 2, 3].map((i) => row[i].toString(16).padStart(2, "0")).join("");
}

// Waits until the page shows the colours of drawn at their points (see the
// head of this file): [colours seen, null] or [colours seen, what it
// waited for].
async function drawnIn(tab, drawn, left) {
  const near = (a, b) => [1, 3, 5].every((i) =>
    Math.abs(parseInt(a.slice(i, i + 2), 16) - parseInt(b.slice(i, i + 2), 16)) <= 24);
  const deadline = Date.now() + left();
  let seen = [];
  for (;;) {
    const origin = await tab.evaluate(drawn.origin);
    if (origin) {
      seen = [];
      for (const [dx, dy] of drawn.points)
        seen.push(pixelOf(await tab.screenshot({ clip: { x: origin[0] + dx, y: origin[1] + dy, width: 1, height: 1 },
                                                 scale: "css" })));
      if (seen.every((colour, i) => near(colour, drawn.points[i][2])))
        return [seen, null];
    }
    if (Date.now() > deadline)
      return [seen, `the picture's colours not shown within ${waitMs / 1000} s: ${JSON.stringify(drawn.points)}` +
                    (origin ? "" : ` (no picture: ${drawn.origin})`)];
    await new Promise((done) => setTimeout(done, 50));
  }
}

// A tab of the context whose console errors, script errors and dialogs
// go to errors, slowed down as asked.
async function newTab(context, errors) {
  const tab = await context.newPage();
  tab.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  tab.on("pageerror", (error) => errors.push(String(error)));
  tab.on("dialog", async (dialog) => { errors.push("dialog: " + dialog.message()); await dialog.dismiss(); });
  await slowDown(context, tab);
  return tab;
}

// Loads the page in a new context and returns its report.
async function load(page, check, shot, hover, hash, ready, drawn) {
  const errors = [];
  const context = await browser.newContext();
  try {
    const tab = await newTab(context, errors);
    const deadline = Date.now() + waitMs;
    const left = () => Math.max(1000, deadline - Date.now());
    const address = /^https?:\/\//.test(page) ? page : pathToFileURL(page).href;
    await tab.goto(address + (hash || ""), { waitUntil: "load", timeout: left() });
    let waited = await pageIn(tab, left);
    if (hover && !waited) {
      const [selector, point] = hover.split("@");
      const [x, y] = point.split(",").map(Number);
      const box = await tab.locator(selector).boundingBox({ timeout: left() });
      if (!box)
        waited = `no element to hover: ${selector}`;
      else
        await tab.mouse.move(box.x + x, box.y + y);
    }
    if (ready && !waited)
      waited = await readyIn(tab, ready, left);
    let colours;
    if (drawn && !waited)
      [colours, waited] = await drawnIn(tab, drawn, left);
    let answer;
    try {
      answer = await tab.evaluate(check);
    } catch (error) {
      answer = "check failed: " + String(error);
    }
    // The picture has a bound of its own, not what the load left of its
    // time: on a busy machine a screenshot alone may take seconds.
    if (shot && shot !== "-") {
      try {
        await tab.screenshot({ path: shot, timeout: shotMs });
      } catch (error) {
        waited = (waited ? waited + "; " : "") + `the screenshot not taken within ${shotMs / 1000} s: ` +
                 String(error).split("\n")[0];
      }
    }
    const report = { errors, answer };
    if (colours)
      report.drawn = colours;
    if (waited)
      report.waited = waited;
    return JSON.stringify(report) + "\n";
  } finally {
    await context.close();
  }
}

// Where the page's clock stands still: an hour after its start. The page
// takes the clock's two steps (its start and its stop) when it starts, and
// its clock runs on real time between them (on a busy machine for seconds),
// so it stops at a time well ahead of the start, never one it has passed.
const pausedAt = 3600000;

// Plays the page in a new context on the test's clock (see the head of
// this file) and returns its report.
async function playOnClock(page, ready, clock) {
  const errors = [];
  const answers = [];
  let waited = "ready";
  let step = "the page's clock";
  const context = await browser.newContext();
  try {
    const tab = await newTab(context, errors);
    await tab.clock.install({ time: 0 });
    await tab.clock.pauseAt(pausedAt);
    const deadline = Date.now() + waitMs;
    const left = () => Math.max(1000, deadline - Date.now());
    step = `the page's load event (${waitMs / 1000} s)`;
    await tab.goto(pathToFileURL(page).href, { waitUntil: "load", timeout: left() });
    // Asked from here: the page's own timers stand still.
    step = `the ready expression (${waitMs / 1000} s)`;
    while (!(await tab.evaluate(ready))) {
      if (Date.now() > deadline) {
        waited = `not ready within ${waitMs / 1000} s: ${ready}`;
        break;
      }
      await new Promise((done) => setTimeout(done, 50));
    }
    let now = 0;
    const times = clock.times.split(",").map(Number);
    for (let i = 0; i < times.length && waited === "ready"; ++i) {
      step = `the clock's run to ${times[i]} ms`;
      await tab.clock.runFor(times[i] - now);
      now = times[i];
      step = `the report at ${times[i]} ms`;
      answers.push(await tab.evaluate(clock.report));
      step = `the screenshot at ${times[i]} ms (${shotMs / 1000} s)`;
      await tab.screenshot({ path: clock.prefix + i + ".png", timeout: shotMs });
    }
  } catch (error) {
    if (!browser.isConnected())
      throw error;
    waited = `failed waiting for ${step}: ` + String(error).split("\n")[0];
  } finally {
    await context.close().catch(() => {});
  }
  return JSON.stringify({ errors, waited, answers }) + "\n";
}

try {
  if (rest[0] === "--lines") {
    let pending = "";
    for await (const chunk of process.stdin) {
      pending += chunk;
      let end;
      while ((end = pending.indexOf("\n")) >= 0) {
        const line = pending.slice(0, end);
        pending = pending.slice(end + 1);
        if (!line.trim())
          continue;
        const request = JSON.parse(line);
        // A page that could not be loaded (none there) is reported as such;
        // a browser that went away ends the driver.
        let report;
        try {
          report = request.clock ? await playOnClock(request.page, request.ready, request.clock)
                                 : await load(request.page, request.check, request.shot, request.hover, request.hash,
                                              request.ready, request.drawn);
        } catch (error) {
          if (!browser.isConnected())
            throw error;
          report = JSON.stringify({ failure: String(error) }) + "\n";
        }
        process.stdout.write(report);
      }
    }
  } else {
    const [page, check, shot, hover] = rest;
    process.stdout.write(await load(page, check, shot, hover, process.env.QX_PAGE_HASH));
  }
} finally {
  await browser.close();
}
