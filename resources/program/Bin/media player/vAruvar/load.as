// vAruvar: the playlist under the controls, the labels in the control colour.
styleName = "vAruvar";
