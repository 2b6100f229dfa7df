/* Quillaxon: puts a SWF movie on a web page.
   swfobject.embedSWF(url, id, width, height, version, expressInstall,
                      flashvars, params, attributes)
   replaces the element with the given id by an object element that plays
   the movie, when the browser has a player for SWF files; otherwise the
   element and its alternative content stay as they are. */
var swfobject = (function () {
  "use strict";

  function hasPlayer() {
    var types = navigator.mimeTypes;
    return !!(types && types["application/x-shockwave-flash"] &&
              types["application/x-shockwave-flash"].enabledPlugin);
  }

  function param(object, name, value) {
    var p = document.createElement("param");
    p.setAttribute("name", name);
    p.setAttribute("value", String(value));
    object.appendChild(p);
  }

  function replace(url, id, width, height, flashvars, params, attributes) {
    var target = document.getElementById(id);
    if (!target || !hasPlayer()) {
      return;
    }
    var object = document.createElement("object");
    object.setAttribute("type", "application/x-shockwave-flash");
    object.setAttribute("data", url);
    object.setAttribute("width", String(width));
    object.setAttribute("height", String(height));
    object.setAttribute("id", id);
    var name;
    if (attributes) {
      for (name in attributes) {
        if (Object.prototype.hasOwnProperty.call(attributes, name)) {
          object.setAttribute(name, String(attributes[name]));
        }
      }
    }
    param(object, "movie", url);
    if (params) {
      for (name in params) {
        if (Object.prototype.hasOwnProperty.call(params, name)) {
          param(object, name, params[name]);
        }
      }
    }
    if (flashvars) {
      var pairs = [];
      for (name in flashvars) {
        if (Object.prototype.hasOwnProperty.call(flashvars, name)) {
          pairs.push(encodeURIComponent(name) + "=" + encodeURIComponent(flashvars[name]));
        }
      }
      if (pairs.length) {
        param(object, "flashvars", pairs.join("&"));
      }
    }
    target.parentNode.replaceChild(object, target);
  }

  function embedSWF(url, id, width, height, version, expressInstall, flashvars, params, attributes) {
    var run = function () {
      replace(url, id, width, height, flashvars, params, attributes);
    };
    if (document.readyState === "loading") {
      document.addEventListener("DOMContentLoaded", run);
    } else {
      run();
    }
  }

  return { embedSWF: embedSWF };
})();
