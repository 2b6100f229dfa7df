// Opens an exported page in headless Chromium as a visitor does and reports
// what happened, one JSON object on stdout: the console errors and uncaught
// script errors of the load, the answer of a check expression evaluated in
// the page once it has run for a moment, and a screenshot when asked for.
// Pages may read back their canvas, local pictures included.
// Usage: node load_page.mjs <chromium> <page.html> <check expression> [screenshot.png|-] [selector@x,y]
// With a selector and a point, the mouse moves to that point of the element
// before the check. QX_PAGE_HASH, when set, is added to the page's address
// ("#page2" opens that page of a page set first).
// Usage: node load_page.mjs <chromium> --lines
// keeps one browser for several pages: each line on stdin is a JSON object
// {"page", "check", "shot", "hover", "hash"} (the arguments above, the hash
// for QX_PAGE_HASH), and each gets its report as a line on stdout, the page
// loaded as above in a context of its own (no storage, cache or cookies of
// the pages before it): starting the browser costs more than most loads.
// A page that cannot be loaded gets {"failure": what went wrong}.
// The browser driver is the one the SWF player harness installs
// (tests/player, pinned by its package-lock.json).
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, "..", "player", "package.json"));
const { chromium } = require("playwright-core");

const [browserPath, ...rest] = process.argv.slice(2);
const browser = await chromium.launch({ executablePath: browserPath, headless: true, args: ["--no-sandbox", "--allow-file-access-from-files"] });

// Loads the page in a new context and returns its report.
async function load(page, check, shot, hover, hash) {
  const errors = [];
  const context = await browser.newContext();
  try {
    const tab = await context.newPage();
    tab.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
    tab.on("pageerror", (error) => errors.push(String(error)));
    tab.on("dialog", async (dialog) => { errors.push("dialog: " + dialog.message()); await dialog.dismiss(); });
    await tab.goto(pathToFileURL(page).href + (hash || ""), { waitUntil: "load" });
    await tab.waitForTimeout(500);
    if (hover) {
      const [selector, point] = hover.split("@");
      const [x, y] = point.split(",").map(Number);
      const box = await tab.locator(selector).boundingBox();
      await tab.mouse.move(box.x + x, box.y + y);
      await tab.waitForTimeout(300);
    }
    let answer;
    try {
      answer = await tab.evaluate(check);
    } catch (error) {
      answer = "check failed: " + String(error);
    }
    if (shot && shot !== "-")
      await tab.screenshot({ path: shot });
    return JSON.stringify({ errors, answer }) + "\n";
  } finally {
    await context.close();
  }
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
          report = await load(request.page, request.check, request.shot, request.hover, request.hash);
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
