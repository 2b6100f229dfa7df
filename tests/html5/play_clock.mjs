// Plays an exported page in headless Chromium on a clock of the test's own:
// the page's timers, frames and time stand still from the start and move
// only as far as the test says, so that the movie is at a known frame when
// its picture is taken, however busy the machine is. Reports one JSON object
// on stdout: the console errors and uncaught script errors of the load and
// the play, and for each time the answer of the report expression then.
// Usage: node play_clock.mjs <chromium> <page.html> <ready expression>
//        <report expression> <times> <screenshot prefix>
// The ready expression is asked (without the page's clock moving) until it
// answers true, for up to a minute of real time; times are milliseconds of the
// page's clock after that, in increasing order, separated by commas; at each
// a screenshot "<prefix><index>.png" is taken (index from 0).
// The browser driver is the one the SWF player harness installs
// (tests/player, pinned by its package-lock.json).
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { setTimeout as wait } from "node:timers/promises";

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, "..", "player", "package.json"));
const { chromium } = require("playwright-core");

const [browserPath, page, ready, report, times, prefix] = process.argv.slice(2);
const browser = await chromium.launch({ executablePath: browserPath, headless: true, args: ["--no-sandbox", "--allow-file-access-from-files"] });
const errors = [];
const answers = [];
let waited = "ready";
try {
  const tab = await browser.newPage();
  tab.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  tab.on("pageerror", (error) => errors.push(String(error)));
  tab.on("dialog", async (dialog) => { errors.push("dialog: " + dialog.message()); await dialog.dismiss(); });
  // The clock stands still at 0 before the page's first script runs.
  await tab.clock.install({ time: 0 });
  await tab.clock.pauseAt(0);
  await tab.goto(pathToFileURL(page).href, { waitUntil: "load", timeout: 60000 });
  const start = Date.now();
  while (!(await tab.evaluate(ready))) {
    if (Date.now() - start > 60000) {
      waited = "not ready after 60 s: " + ready;
      break;
    }
    await wait(50);
  }
  let now = 0;
  const list = times.split(",").map(Number);
  for (let i = 0; i < list.length && waited === "ready"; ++i) {
    await tab.clock.runFor(list[i] - now);
    now = list[i];
    answers.push(await tab.evaluate(report));
    await tab.screenshot({ path: prefix + i + ".png" });
  }
} catch (error) {
  waited = "failed: " + String(error);
} finally {
  await browser.close();
}
process.stdout.write(JSON.stringify({ errors, waited, answers }) + "\n");
