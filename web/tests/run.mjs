// Browser tests of the web build: node web/tests/run.mjs SITE_DIR [SCREENSHOT_DIR]
// Each test opens the site in headless chromium as a phone (390x844 CSS px, DPR 3, touch) and
// drives it as a user would: through window.examApp.runScript, or real touch through the page.
// The node tests (nodeTest) run first, on the site's own modules, without a browser.
// Every *.test.mjs file beside this one adds its tests; ONLY=TEXT runs those whose name has it.
import { mkdirSync, readdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { serve, launch } from "./browser.mjs";
import { setShotDir, tests } from "./harness.mjs";

const site = process.argv[2] ?? "../build/web/site";
const shots = process.argv[3] ?? null;
const port = Number(process.env.PORT ?? 8093);
const here = dirname(fileURLToPath(import.meta.url));
for (const name of readdirSync(here).filter((n) => n.endsWith(".test.mjs")).sort()) {
  await import(pathToFileURL(join(here, name)).href);
}
setShotDir(shots);

const chosen = tests.filter((t) => !process.env.ONLY || t.name.includes(process.env.ONLY));
let failed = 0;
const report = async (t, run) => {
  const started = Date.now();
  try {
    await run();
    console.log(`ok   ${t.name} (${Date.now() - started} ms)`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${t.name}: ${e.message}`);
  }
};
for (const t of chosen.filter((t) => t.node)) await report(t, () => t.fn({ site }));
const server = await serve(site, port);
if (shots) mkdirSync(shots, { recursive: true });
const opened = [];
const fresh = async () => {
  const b = await launch();
  opened.push(b);
  return b;
};
try {
  for (const t of chosen.filter((t) => !t.node)) {
    const b = await fresh();
    await report(t, () => t.fn({ browser: b.browser, url: `${server.url}?nosw`, fresh, site, port }));
    for (const o of opened.splice(0)) await o.close().catch(() => {});
  }
} finally {
  server.stop();
}
console.log(`${chosen.length - failed} of ${chosen.length} tests passed`);
process.exit(failed ? 1 : 0);
