// A class that declares a namespace of its own and opens it, in an
// anonymous package.
package {
    import flash.display.MovieClip;
    import flash.utils.flash_proxy;

    public dynamic class Main extends MovieClip {
        public namespace tools = "http://example.com/tools";
        private namespace local;

        use namespace flash_proxy;

        public function Main() {
            stop();
            var list:XMLList = new XMLList();
            trace(list.length());
        }
    }
}
