// Opens an exported page in headless Chromium as a visitor does and reports
// what happened, one JSON object on stdout: the console errors and uncaught
// script errors of the load, the answer of a check expression evaluated in
// the page once it has run for a moment, and a screenshot when asked for.
// Pages may read back their canvas, local pictures included.
// Usage: node load_page.mjs <chromium> <page.html> <check expression> [screenshot.png|-] [selector@x,y]
// With a selector and a point, the mouse moves to that point of the element
// before the check. QX_PAGE_HASH, when set, is added to the page's address
// ("#page2" opens that page of a page set first).
// The browser driver is the one the SWF player harness installs
// (tests/player, pinned by its package-lock.json).
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, "..", "player", "package.json"));
const { chromium } = require("playwright-core");

const [browserPath, page, check, shot, hover] = process.argv.slice(2);
const browser = await chromium.launch({ executablePath: browserPath, headless: true, args: ["--no-sandbox", "--allow-file-access-from-files"] });
const errors = [];
try {
  const tab = await browser.newPage();
  tab.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  tab.on("pageerror", (error) => errors.push(String(error)));
  tab.on("dialog", async (dialog) => { errors.push("dialog: " + dialog.message()); await dialog.dismiss(); });
  await tab.goto(pathToFileURL(page).href + (process.env.QX_PAGE_HASH || ""), { waitUntil: "load" });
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
  process.stdout.write(JSON.stringify({ errors, answer }) + "\n");
} finally {
  await browser.close();
}
