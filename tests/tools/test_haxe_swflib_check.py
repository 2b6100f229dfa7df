"""Tests of the Haxe library check: a program typed against the classes of a
Haxe-made movie compiles; members or classes the movie lacks fail."""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import haxe_swflib_check as swflib  # noqa: E402
import test_abc_verify as fixtures  # noqa: E402


def tearDownModule():
    fixtures.Movies.cleanup()


class HaxeLibraryCheck(unittest.TestCase):
    def test_classes_constructed_and_members_used_compile(self):
        movie = fixtures.Movies.get().swf10
        cases = [
            # methods with basic-typed parameters, an optional one left out
            [("app.Shape", ["area", "grow"])],
            # a static method, a getter and a variable, an inherited method
            [("app.Shape", ["row", "size", "name"]), ("app.Square", ["grow"])],
            # an interface, and a class with a constructor alone
            [("app.Area", ["area"]), ("app.Main", [])],
        ]
        for specs in cases:
            with self.subTest(specs=specs):
                ok, message = swflib.check(movie, specs)
                self.assertTrue(ok, message)
                self.assertEqual(message, "OK")

    def test_what_the_movie_lacks_fails(self):
        movie = fixtures.Movies.get().swf10
        ok, message = swflib.check(movie, [("app.Shape", ["bounce"])])
        self.assertFalse(ok)
        self.assertIn("app.Shape has no field bounce", message)
        with self.assertRaisesRegex(swflib.CheckError,
                                    "the movie holds no class app.Ball"):
            swflib.check(movie, [("app.Ball", [])])

    def test_command_line(self):
        movie = fixtures.Movies.get().swf10
        tool = os.path.join(HERE, "haxe_swflib_check.py")
        for args, code, first_line in (
                (["app.Shape:area,grow", "app.Square"], 0, "OK"),
                (["app.Shape:bounce"], 1, "haxe rejects the program:"),
                (["app.Ball"], 1, "the movie holds no class app.Ball")):
            with self.subTest(args=args):
                run = subprocess.run([sys.executable, tool, movie] + args,
                                     capture_output=True, text=True)
                self.assertEqual(run.returncode, code, run.stdout + run.stderr)
                self.assertEqual(run.stdout.splitlines()[0], first_line)


if __name__ == "__main__":
    unittest.main()
