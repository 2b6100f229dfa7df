// Opens exported pages in one headless Chromium, eight at a time, as a
// visitor opens each, and reports one JSON line per page on stdout: the
// page, the console errors and uncaught script errors of its load and run,
// and the answer of the check expression evaluated in the page once it has
// loaded (a promise is waited for). A screenshot of each page is taken when
// its check has answered, beside the page as "<page>.png".
// The page's clock (its timers, animation frames and time) stands still
// from before its first script, and once the check has started it moves in
// steps of 50 ms, each after 50 ms of real time at least: the page's timers
// and the check's run in the order of their times, however busy the
// machine, so that what the page starts as it loads (an effect that plays
// once when the page opens) starts when the check is there to watch it,
// and the check looks at it as often as it says. What loads comes in on
// real time meanwhile.
// Usage: node play_pages.mjs <chromium> <check expression> <page.html>...
// The browser driver is the one the SWF player harness installs
// (tests/player, pinned by its package-lock.json).
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, "..", "player", "package.json"));
const { chromium } = require("playwright-core");

const [browserPath, check, ...pages] = process.argv.slice(2);
const browser = await chromium.launch({ executablePath: browserPath, headless: true, args: ["--no-sandbox", "--allow-file-access-from-files"] });
// A few pages at a time, each in its own tab: a page mostly waits on its
// timers while it is watched, so eight share two cores well.
async function play(page) {
  const errors = [];
  const tab = await browser.newPage();
  tab.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  tab.on("pageerror", (error) => errors.push(String(error)));
  tab.on("dialog", async (dialog) => { errors.push("dialog: " + dialog.message()); await dialog.dismiss(); });
  let answer;
  let step = "the clock";
  try {
    // The page takes the clock's two steps when it starts, its clock running
    // on real time between them (on a busy machine for seconds): it stops
    // at a time well ahead of its start, never one it has passed.
    await tab.clock.install({ time: 0 });
    await tab.clock.pauseAt(3600000);
    // A loaded machine may take long over a load of eight pages at once.
    step = "the page's load event (2 minutes)";
    await tab.goto(pathToFileURL(page).href, { waitUntil: "load", timeout: 120000 });
    step = "the check";
    let answered = null;
    tab.evaluate(check).then((value) => { answered = { value }; }, (error) => { answered = { error }; });
    while (!answered) {
      await tab.clock.runFor(50);
      await new Promise((done) => setTimeout(done, 50));
    }
    if (answered.error)
      throw answered.error;
    answer = answered.value;
    step = "the screenshot (a minute)";
    await tab.screenshot({ path: page + ".png", timeout: 60000 });
  } catch (error) {
    answer = `check failed waiting for ${step}: ` + String(error);
  }
  process.stdout.write(JSON.stringify({ page, errors, answer }) + "\n");
  await tab.close();
}
try {
  const waiting = pages.slice();
  await Promise.all([0, 1, 2, 3, 4, 5, 6, 7].map(async () => {
    while (waiting.length)
      await play(waiting.shift());
  }));
} finally {
  await browser.close();
}
